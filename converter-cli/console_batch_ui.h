// The run's view of the console: the input folder's sheets in the order the
// search returns them, no question asked, and only failures told.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "converter/batch_ui.h"

namespace brisolt {

class ConsoleBatchUi : public quarvex::BatchUi {
public:
    // Searches the input folder now; folders named like sheets are left out.
    explicit ConsoleBatchUi(std::ostream& errors);

    int FileCount() const override { return static_cast<int>(names_.size()); }
    std::string FileName(int index) const override { return names_.at(static_cast<std::size_t>(index)); }
    void SelectFile(int) override {}

    // The layout question is answered with one set. The run's other messages
    // pass in silence when they tell of success or of nothing to convert;
    // any other is a failure, written on one line.
    quarvex::Answer Ask(const std::string& text, quarvex::Buttons buttons) override;

    bool Failed() const { return failed_; }

private:
    std::vector<std::string> names_;
    std::ostream& errors_;
    bool failed_ = false;
};

}  // namespace brisolt
