#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morva::core {

enum class MessageKind { Information, Warning, Error };

// Every message the program shows goes through here: a modal box in the
// program, a recording in tests.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void show(const QString& text, MessageKind kind = MessageKind::Information) = 0;
    // The same box with `detail` (the technical cause) behind its details button.
    virtual void showWithDetail(const QString& text, const QString& detail, MessageKind kind) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // A warning with the buttons Abort and Ignore; true for Ignore.
    virtual bool ignoreWarning(const QString& text) = 0;
};

class BoxMessages : public MessageService {
public:
    void show(const QString& text, MessageKind kind) override;
    void showWithDetail(const QString& text, const QString& detail, MessageKind kind) override;
    bool confirm(const QString& text) override;
    bool ignoreWarning(const QString& text) override;
};

// Keeps what work off the user-interface thread says, to be shown there
// afterwards in the same order; its questions are answered No.
class DeferredMessages : public MessageService {
public:
    void show(const QString& text, MessageKind kind) override { said_.append({text, QString(), kind, false}); }
    void showWithDetail(const QString& text, const QString& detail, MessageKind kind) override {
        said_.append({text, detail, kind, true});
    }
    bool confirm(const QString&) override { return false; }
    bool ignoreWarning(const QString&) override { return false; }
    // Shows everything kept through `to`, in order, and forgets it.
    void replay(MessageService& to);

private:
    struct Said {
        QString text, detail;
        MessageKind kind;
        bool withDetail;
    };
    QList<Said> said_;
};

// Keeps the texts in order and answers questions from a queue (No, or Abort,
// once it is empty).
class RecordedMessages : public MessageService {
public:
    void show(const QString& text, MessageKind) override { texts << text; }
    void showWithDetail(const QString& text, const QString& detail, MessageKind) override {
        texts << text;
        details << detail;
    }
    bool confirm(const QString& text) override {
        texts << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    bool ignoreWarning(const QString& text) override { return confirm(text); }

    QStringList texts;
    QStringList details;  // of the boxes shown with one
    QList<bool> answers;
};

}  // namespace morva::core
