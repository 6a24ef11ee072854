#pragma once

#include <QString>

namespace morva::updater {

// The wizard's message boxes: modal boxes in the program, recorded in tests.
class WizardMessages {
public:
    virtual ~WizardMessages() = default;
    virtual void show(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(const QString& text) = 0;
};

class BoxWizardMessages : public WizardMessages {
public:
    void show(const QString& text) override;
    bool confirm(const QString& text) override;
};

}  // namespace morva::updater
