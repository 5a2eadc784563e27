/*
 * Converts kana to half-width katakana and watches an input method on one widget to report the
 * kana reading of each committed word. eventFilter passes each input-method event to composition,
 * which remembers the kana typed in the preedit until a commit arrives and then emits the reading
 * through OnCompositionStr. A commit that is already kana is its own reading; otherwise the
 * remembered kana is used, and lastPartial_ records whether that reading may cover only part of
 * the word.
 */
#include "controls/CompoString.h"

#include <QInputMethodEvent>

namespace {
// Half-width forms of the katakana U+30A1 (ァ) to U+30F6 (ヶ), in code order.
const char16_t* const HalfOfKatakana[] = {
    u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ", u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ",
    u"ｸﾞ", u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ", u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ",
    u"ﾀ", u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ", u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ",
    u"ﾉ", u"ﾊ", u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ",
    u"ﾎﾟ", u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ", u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ", u"ﾗ", u"ﾘ", u"ﾙ",
    u"ﾚ", u"ﾛ", u"ﾜ", u"ﾜ", u"ｲ", u"ｴ", u"ｦ", u"ﾝ", u"ｳﾞ", u"ｶ", u"ｹ"};

bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
bool isKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30F6; }
bool isHalfKana(char16_t c) { return c >= 0xFF66 && c <= 0xFF9F; }
bool isKanaMark(char16_t c) { return c == 0x30FC || c == 0x309B || c == 0x309C || c == 0x3099 || c == 0x309A; }
bool isKanaChar(char16_t c) { return isHiragana(c) || isKatakana(c) || isHalfKana(c) || isKanaMark(c); }
// Romaji the input method has not turned into kana yet: ASCII or full-width letters.
bool isLatinLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xFF41 && c <= 0xFF5A) ||
           (c >= 0xFF21 && c <= 0xFF3A);
}
bool isLetterN(char16_t c) { return c == u'n' || c == u'N' || c == 0xFF4E || c == 0xFF2E; }
}

QString ToHalfWidthKatakana(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        // Hiragana lie 0x60 below the matching katakana, e.g. U+3042 becomes U+30A2, so both go
        // through the same table.
        if (isHiragana(c))
            c = char16_t(c + 0x60);
        if (isKatakana(c)) {
            // The table is indexed by the offset from U+30A1; some entries are two characters, a
            // base and a sound mark.
            out += QString::fromUtf16(HalfOfKatakana[c - 0x30A1]);
            continue;
        }
        switch (c) {
        case 0x30FC: out += QChar(0xFF70); break;               // ー
        case 0x30F7: out += QStringLiteral(u"ﾜﾞ"); break;       // ヷ
        case 0x30F8: out += QStringLiteral(u"ｲﾞ"); break;       // ヸ
        case 0x30F9: out += QStringLiteral(u"ｴﾞ"); break;       // ヹ
        case 0x30FA: out += QStringLiteral(u"ｦﾞ"); break;       // ヺ
        case 0x309B: case 0x3099: out += QChar(0xFF9E); break;  // ゛
        case 0x309C: case 0x309A: out += QChar(0xFF9F); break;  // ゜
        case 0x30FB: out += QChar(0xFF65); break;               // ・
        case 0x3001: out += QChar(0xFF64); break;               // 、
        case 0x3002: out += QChar(0xFF61); break;               // 。
        case 0x300C: out += QChar(0xFF62); break;               // 「
        case 0x300D: out += QChar(0xFF63); break;               // 」
        // Anything else, such as kanji or Latin letters, is kept as it is.
        default: out += QChar(c); break;
        }
    }
    return out;
}

bool IsAllKana(const QString& text)
{
    // Empty text is not kana.
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        if (!isKanaChar(ch.unicode()))
            return false;
    }
    return true;
}

PreeditKana KanaOfPreedit(const QString& preedit)
{
    PreeditKana out;
    qsizetype k = 0;
    // k ends the leading run of kana.
    while (k < preedit.size() && isKanaChar(preedit[k].unicode()))
        ++k;
    for (qsizetype i = k; i < preedit.size(); ++i) {
        // Anything after that run that is not a Latin letter, such as already converted kanji,
        // means the preedit is not plain typing, and typed stays false.
        if (!isLatinLetter(preedit[i].unicode()))
            return out;
    }
    out.typed = true;
    out.kana = preedit.left(k);
    const qsizetype tail = preedit.size() - k;
    // A single trailing n is taken as ん, e.g. "ほうれn" gives "ほうれん"; any other leftover romaji, as
    // in "かk", marks the kana as dangling.
    if (tail == 1 && isLetterN(preedit[k].unicode()))
        out.kana += QChar(0x3093);  // ん
    else
        out.dangling = tail > 0;
    return out;
}

TCompoString::TCompoString(QWidget* control)
    : QObject(control)
{
    setControl(control);
}

// Detaches from the previous widget and forgets its composition before watching the new one; the
// QObject parent stays the constructor's widget.
void TCompoString::setControl(QWidget* control)
{
    if (control_)
        control_->removeEventFilter(this);
    control_ = control;
    lastKana_.clear();
    lastDangling_ = false;
    if (control_)
        control_->installEventFilter(this);
}

bool TCompoString::eventFilter(QObject* watched, QEvent* e)
{
    // Always returns false, so the widget still handles the event itself.
    if (watched == control_ && e->type() == QEvent::InputMethod)
        composition(*static_cast<QInputMethodEvent*>(e));
    return false;
}

void TCompoString::composition(const QInputMethodEvent& e)
{
    // One event may finish a composition and start the next (a key typed after a conversion
    // commits it): the commit belongs to what was typed before this event.
    const QString commit = e.commitString();
    if (!commit.isEmpty()) {
        QString reading;
        bool partial = false;
        // Kana committed without conversion is its own reading.
        if (IsAllKana(commit)) {
            reading = commit;
        } else {
            reading = lastKana_;
            // A suggestion picked before the word was typed out: either romaji were still
            // pending, or the commit goes on past everything that was typed ("ほうれん" + "草").
            const QString half = ToHalfWidthKatakana(reading);
            // E.g. lastKana_ "ほうれん" and commit "ほうれん草": the commit's half-width form starts with
            // the reading's, and 5 > 4 characters, so partial is true.
            partial = !reading.isEmpty() &&
                      (lastDangling_ ||
                       (ToHalfWidthKatakana(commit).startsWith(half) && commit.size() > reading.size()));
        }
        // The reading is used up by this commit, so it cannot be reused for the next word.
        lastKana_.clear();
        lastDangling_ = false;
        if (!reading.isEmpty()) {
            // lastPartial_ is updated before the signal, so it describes the reading being
            // emitted.
            lastPartial_ = partial;
            Q_EMIT OnCompositionStr(ToHalfWidthKatakana(reading));
        }
    }
    const QString preedit = e.preeditString();
    if (preedit.isEmpty()) {
        // Finished or cancelled: nothing typed is carried into the next composition.
        lastKana_.clear();
        lastDangling_ = false;
        return;
    }
    const PreeditKana k = KanaOfPreedit(preedit);
    // A preedit holding converted text leaves the earlier kana in place, so a later commit of the
    // converted word still gets the reading typed before conversion.
    if (k.typed) {
        lastKana_ = k.kana;
        lastDangling_ = k.dangling;
    }
}


