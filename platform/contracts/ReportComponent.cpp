/*
 * Builds the report base on its parent; the rest of the class is its declared signals and
 * virtuals.
 */
#include "ReportComponent.h"

ReportComponent::ReportComponent(QWidget* parent)
    : ComponentBase(parent)
{
}
