#pragma once
// A seam driver for tests: answers questions from a script and records everything that happened.
#include "base/Interaction.h"

#include <QList>
#include <QMap>
#include <deque>
#include <functional>
#include <ostream>

// Sounds print as their number in failure messages.
inline void PrintTo(Sound sound, std::ostream* os) { *os << "Sound " << static_cast<int>(sound); }

class ScriptedDriver : public InteractionDriver {
public:
    using Handler = std::function<Answer(const Question&)>;

    // Installs itself as the driver and turns sounds on (so tests see them); restores both on exit.
    ScriptedDriver();
    ~ScriptedDriver() override;

    // The next unanswered question gets this answer (in the order given).
    void answer(const Answer& a) { queue_.push_back(a); }
    void answerButton(int button) { answer(Answer{button, {}, {}}); }
    void answerText(const QString& text, int button = 0) { answer(Answer{button, text, {}}); }
    // Every question of this kind not answered from the queue is answered by the handler.
    void answerKind(const QString& kind, Handler handler) { handlers_[kind] = std::move(handler); }

    // What happened, in order.
    QList<Question> asked;
    QList<Sound> sounds;
    QList<QPair<QPoint, QString>> pointerMoves;
    QStringList helpTopics;
    QPoint pointer{0, 0};

    // The last question, or an empty one.
    Question last() const { return asked.isEmpty() ? Question{} : asked.last(); }
    int askedCount(const QString& kind) const;
    bool scriptUsedUp() const { return queue_.empty(); }
    void clear();

    Answer ask(const Question& question) override;
    void playSound(Sound sound, const QString& file) override;
    void movePointer(const QPoint& globalPos, const QString& target) override;
    QPoint pointerPos() override { return pointer; }
    void showHelp(const QString& topic) override { helpTopics << topic; }

private:
    std::deque<Answer> queue_;
    QMap<QString, Handler> handlers_;
    InteractionDriver* previous_ = nullptr;
    bool previousSoundOn_ = false;
};
