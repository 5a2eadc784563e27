// The module behind SoundPlayer: wave files through QSoundEffect, one effect per file kept for
// the next time, a new sound stopping the one playing.
#include "dialogs/SoundPlayer.h"

#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {
class WavePlayer : public SoundPlayer {
public:
    ~WavePlayer() override { qDeleteAll(effects_); }

    void play(const QString& path) override
    {
        stop();
        QSoundEffect* effect = effects_.value(path);
        if (!effect) {
            effect = new QSoundEffect;
            effect->setSource(QUrl::fromLocalFile(path));
            effects_.insert(path, effect);
        }
        playing_ = effect;
        effect->play();
    }

    void stop() override
    {
        if (playing_)
            playing_->stop();
        playing_ = nullptr;
    }

private:
    QHash<QString, QSoundEffect*> effects_;
    QPointer<QSoundEffect> playing_;
};
} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer* StockleCreateSoundPlayer()
{
    return new WavePlayer;
}
