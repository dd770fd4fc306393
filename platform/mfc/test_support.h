// What the layer's tests share: a Qt application for the whole run, and
// resources given as text.
#pragma once

#include "platform/mfc/dialog_template.h"
#include "platform/mfc/resources.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace mfc::test {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "parcelio_mfc_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

inline void UseResources(std::string_view text)
{
    std::string error;
    std::optional<ResourceSet> set = ParseResources(text, error);
    ASSERT_TRUE(set) << error;
    SetAppResources(std::move(*set));
}

}  // namespace mfc::test

#include "platform/mfc/dialog.h"
#include "platform/mfc/win_app.h"

#include <functional>

namespace mfc::test {

// The program's application object: its name is the message boxes' caption.
inline CWinApp testApp("Prova");

// Runs a probe on the dialog once it is initialised, then ends it with IDOK
// unless the probe ended it.
class ProbeDialog : public CDialog {
public:
    ProbeDialog(UINT id, std::function<void(ProbeDialog&)> probe) : CDialog(id), probe_(std::move(probe)) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        probe_(*this);
        if (!IsEnding())
            EndDialog(IDOK);
        return TRUE;
    }

private:
    std::function<void(ProbeDialog&)> probe_;
};

}  // namespace mfc::test
