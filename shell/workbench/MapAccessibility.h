#pragma once

// What assistive technology and automation see of a navigation map: every entry (kvPilot) is a
// button named by its caption whose press action opens it; arrows (kvArrow) are decoration, a
// graphic without a name. Install is called by every map and takes effect once.
namespace MapAccessibility {

void Install();

}  // namespace MapAccessibility
