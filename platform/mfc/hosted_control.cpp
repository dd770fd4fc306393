/*
 * Keeps a process-wide map from the upper-cased class identifier to its control factory, so
 * registration and lookup ignore the case of Latin-1 letters.
 */
#include "platform/mfc/hosted_control.h"

#include <QString>

#include <map>

namespace mfc {
namespace {

std::map<QString, ControlFactory>& Registry()
{
    static std::map<QString, ControlFactory> registry;
    return registry;
}

QString Key(std::string_view classId)
{
    return QString::fromLatin1(classId.data(), static_cast<qsizetype>(classId.size())).toUpper();
}

}  // namespace

void RegisterControlClass(std::string_view classId, ControlFactory factory)
{
    // Registering the same identifier again replaces the earlier factory.
    Registry()[Key(classId)] = factory;
}

ControlFactory FindControlClass(std::string_view classId)
{
    auto found = Registry().find(Key(classId));
    return found == Registry().end() ? nullptr : found->second;
}

}  // namespace mfc
