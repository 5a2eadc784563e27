/*
 * Records every interaction and answers questions from a script while it lives; construction swaps
 * this driver in and forces SoundOn, destruction restores both, so nested drivers must end in
 * reverse order of creation.
 */
#include "ScriptedDriver.h"

ScriptedDriver::ScriptedDriver()
{
    previous_ = SetInteractionDriver(this);
    previousSoundOn_ = SoundOn;
    SoundOn = true;
}

ScriptedDriver::~ScriptedDriver()
{
    SetInteractionDriver(previous_);
    SoundOn = previousSoundOn_;
}

int ScriptedDriver::askedCount(const QString& kind) const
{
    int n = 0;
    for (const Question& q : asked)
        if (q.kind == kind)
            ++n;
    return n;
}

void ScriptedDriver::clear()
{
    asked.clear();
    sounds.clear();
    pointerMoves.clear();
    helpTopics.clear();
    queue_.clear();
}

Answer ScriptedDriver::ask(const Question& question)
{
    asked << question;
    // Queued answers are used first and each is consumed once; after that a handler for the
    // question's kind is used, and otherwise a default Answer.
    if (!queue_.empty()) {
        Answer a = queue_.front();
        queue_.pop_front();
        return a;
    }
    auto it = handlers_.find(question.kind);
    if (it != handlers_.end())
        return it.value()(question);
    return Answer{};
}

void ScriptedDriver::playSound(Sound sound, const QString&)
{
    sounds << sound;
}

void ScriptedDriver::movePointer(const QPoint& globalPos, const QString& target)
{
    pointer = globalPos;
    pointerMoves << qMakePair(globalPos, target);
}
