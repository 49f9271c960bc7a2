/*
 * Constructs the picker base directly on QWidget, so it has none of ComponentBase's events.
 */
#include "PickerComponent.h"

PickerComponent::PickerComponent(QWidget* parent)
    : QWidget(parent)
{
}
