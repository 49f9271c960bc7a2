/*
 * Constructs the QWidget base shared by forms and reports; it holds no state.
 */
#include "ComponentBase.h"

ComponentBase::ComponentBase(QWidget* parent)
    : QWidget(parent)
{
}
