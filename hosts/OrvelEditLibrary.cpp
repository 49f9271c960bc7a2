// The component library OrvelEdit: the embedded hosts, created by class name.
#include "AlertHost.h"
#include "FormHost.h"
#include "ReportHost.h"
#include "platform/component/ComponentClasses.h"
#include "platform/component/ComponentEntry.h"

namespace {

// Binds a ReportHost kind into a factory that takes no arguments, so three class names share one
// host class.
template <ReportHost::Kind kind>
QObject* makeReportHost()
{
    return new ReportHost(kind);
}

const ComponentClass kClasses[] = {
    {"oedit", MakeComponent<FormHost>},
    {"oReport", makeReportHost<ReportHost::Kind::Report>},
    {"oeditrpt", makeReportHost<ReportHost::Kind::ReportWithParameters>},
    {"oquery", makeReportHost<ReportHost::Kind::Query>},
    {"oalert", MakeComponent<AlertHost>},
};

}  // namespace

// Resolves a class name asked of this library against kClasses through CreateComponentClass.
QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
