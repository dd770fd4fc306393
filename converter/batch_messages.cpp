/*
 * Builds a batch run's closing texts: the success text, or a heading followed by each failure on
 * its own line and " !!!".
 */
#include "converter/batch_messages.h"

namespace quarvex {

std::string FailureMessage(std::string_view heading, const std::vector<std::string>& failures)
{
    std::string text(heading);
    for (const std::string& failure : failures)
        text += "\n" + failure;
    // E.g. heading "H" and failures {"a", "b"} give "H\na\nb !!!".
    return text + " !!!";
}

std::string ClosingMessage(const std::vector<std::string>& failures)
{
    if (failures.empty())
        return "\nEsportazione files avvenuta !!!";
    return FailureMessage("\nEsportazione files non riuscita per:", failures);
}

}  // namespace quarvex
