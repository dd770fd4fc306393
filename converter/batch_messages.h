// The messages that open and close a batch conversion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// The sheets' folder: a listed name is opened there.
inline constexpr std::string_view kInputFolder = "c:\\Parcelio\\FromConvert\\";

inline constexpr const char* kNoFilesMessage = "Nessun file CXF autorizzato per la conversione !!!";

// The heading, then each failure on a line of its own, then " !!!".
std::string FailureMessage(std::string_view heading, const std::vector<std::string>& failures);

// The run's last message: success, or the files that failed, each as "name (reason)".
std::string ClosingMessage(const std::vector<std::string>& failures);

}  // namespace quarvex
