#pragma once
// One property of a document as a step of its history: the value before and after, put in
// place by the document's own setter (which changes the property without a step and
// announces it). A step with a merge id takes in the next step of the same id while the
// history has nothing after it, so a run of typing is one step.
#include <QUndoCommand>
#include <utility>

// The merge ids of the program's steps: one per kind of step, as a history merges only
// steps of the same id.
enum MergeId { kMergeStroke = 1, kMergeDisplayText = 2, kMergeScreenText = 3 };

template <typename Object, typename Value>
class ChangeValue : public QUndoCommand {
public:
    using Setter = void (Object::*)(const Value&);

    ChangeValue(Object* object, Setter set, const QString& text, Value before, Value after,
                int mergeId = -1)
        : QUndoCommand(text),
          object_(object),
          set_(set),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeId_(mergeId) {}

    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const ChangeValue*>(other)->after_;
        return true;
    }
    void redo() override { (object_->*set_)(after_); }
    void undo() override { (object_->*set_)(before_); }

private:
    Object* object_;
    Setter set_;
    Value before_, after_;
    int mergeId_;
};
