/*
 * Constructs the entry-form base by passing parent on to ComponentBase.
 */
#include "FormComponent.h"

FormComponent::FormComponent(QWidget* parent)
    : ComponentBase(parent)
{
}
