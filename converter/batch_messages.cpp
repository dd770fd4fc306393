#include "converter/batch_messages.h"

namespace quarvex {

std::string ClosingMessage(const std::vector<std::string>& failures)
{
    if (failures.empty())
        return "\nEsportazione files avvenuta !!!";
    std::string text = "\nEsportazione files non riuscita per:";
    for (const std::string& failure : failures)
        text += "\n" + failure;
    return text + " !!!";
}

}  // namespace quarvex
