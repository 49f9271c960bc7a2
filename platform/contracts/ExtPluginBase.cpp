/*
 * Stores the system object for an add-in's run, from Init to Clear.
 */
#include "ExtPluginBase.h"

ExtPluginBase::ExtPluginBase(QString friendlyName, QString description, QString author)
    : m_friendlyName(std::move(friendlyName)), m_description(std::move(description)), m_author(std::move(author))
{
}

bool ExtPluginBase::Init(AppSystem* pcSystem)
{
    m_system = pcSystem;
    // Each new Init starts without the error of an earlier run.
    m_error.reset();
    return true;
}

bool ExtPluginBase::Clear()
{
    m_system = nullptr;
    return true;
}
