#pragma once

// What a print command asks of the engine.
enum class PrintMode {
    Preview,  // the preview window (print and save as PDF from there)
    Print,    // the print dialog, then the printer
    Setup,    // the page set-up, kept for the print file, then the print dialog
};
