#pragma once

#include "scenario/editor_services.h"
#include "scenario/symbol_control_file.h"

namespace fuzz {

// Editor services that show nothing, installed for the whole run.
class QuietEditorServices : public cwr::EditorServices {
public:
    void showProgressBar(int) override {}
    void hideProgressBar() override {}
    void advanceProgressBar(int) override {}
    int showMessageBox(const std::string&, const std::string&, int) override { return 1; }
    void showInformation(const std::string&) override {}
    bool playSound(const std::string&, int) override { return true; }
    void setBusyCursor(bool) override {}
    void markerSymbolDefaults() override {}
};

// A set loader that reports nothing.
class QuietSetLoadReporter : public scenario::SetLoadReporter {
public:
    void warning(const std::string&) override {}
    void advanceProgress(int) override {}
};

// Installs QuietEditorServices once.
inline void InstallQuietEditorServices() {
    static QuietEditorServices services;
    static cwr::EditorServicesScope scope(services);
}

}  // namespace fuzz
