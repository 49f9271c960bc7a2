/*
 * Keeps the presenter that print code goes through: the installed one when set, otherwise a
 * QtPrintPresenter created on first use.
 */
#include "PrintPresenter.h"

#include "QtPrintPresenter.h"

namespace {

PrintPresenter* g_installed = nullptr;

}  // namespace

PrintPresenter& PrintPresenter::Current()
{
    static QtPrintPresenter windows;
    return g_installed ? *g_installed : windows;
}

PrintPresenter* PrintPresenter::Install(PrintPresenter* presenter)
{
    PrintPresenter* previous = g_installed;
    g_installed = presenter;
    return previous;
}
