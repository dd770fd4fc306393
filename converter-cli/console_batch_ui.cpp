/*
 * Runs a batch conversion's dialogue at the console. The constructor lists the sheet names from
 * one search. Ask answers every question Ok. It lets the no-files and success messages pass, and
 * writes any other message on the error stream as one line while marking the run failed.
 */
#include "converter-cli/console_batch_ui.h"

#include "converter/batch_messages.h"
#include "converter/file_lists.h"
#include "platform/win/folders.h"

namespace brisolt {

namespace {

// A message box text as one line: its line ends become blanks, none at the ends.
std::string OneLine(const std::string& text) {
    std::string line;
    // E.g. "\nEsportazione files non riuscita per:\nA.cxf (x) !!!" becomes "Esportazione files non
    // riuscita per: A.cxf (x) !!!", since a line end adds nothing while the line is still empty.
    for (char c : text) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

ConsoleBatchUi::ConsoleBatchUi(std::ostream& errors)
    : names_(win::FindFileNames(quarvex::kInputPattern)), errors_(errors) {}

quarvex::Answer ConsoleBatchUi::Ask(const std::string& text, quarvex::Buttons buttons) {
    if (buttons == quarvex::Buttons::OkCancel) return quarvex::Answer::Ok;
    // An empty failure list gives the success text; any failure list gives a different text and so
    // counts as a failure.
    if (text == quarvex::kNoFilesMessage || text == quarvex::ClosingMessage({})) return quarvex::Answer::Ok;
    failed_ = true;
    errors_ << OneLine(text) << '\n';
    return quarvex::Answer::Ok;
}

}  // namespace brisolt
