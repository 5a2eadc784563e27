// The button grid's geometry, hit test, caption tables and looks, without a widget.
#include "controls/ManyBtnModel.h"

#include <gtest/gtest.h>

namespace {

// A calculator keypad: 20 cells in 4 columns, so 5 rows, captioned from the acCalcSho table.
ManyBtnModel keypad()
{
    ManyBtnModel m;
    m.setCells(20);
    m.setCols(4);
    m.setIsAutoCaption(TAutoCaption::acCalcSho);
    return m;
}

QStringList captions(const ManyBtnModel& m)
{
    QStringList out;
    // Cells are numbered from 1 to cells(), not from 0.
    for (int i = 1; i <= m.cells(); ++i)
        out << m.caption(i);
    return out;
}

}  // namespace

TEST(ManyBtnModel, Defaults)
{
    ManyBtnModel m;
    // A new model has one cell in one column, and that cell is current.
    EXPECT_EQ(m.cells(), 1);
    EXPECT_EQ(m.cols(), 1);
    EXPECT_EQ(m.current(), 1);
    EXPECT_FALSE(m.allowRadio());
    EXPECT_TRUE(m.centred);
    EXPECT_EQ(m.isAutoCaption(), TAutoCaption::acNone);
}

TEST(ManyBtnModel, KeypadGeometryAndHits)
{
    const ManyBtnModel m = keypad();
    // Cell size is the control size divided by columns and rows: 223 div 4 = 55 wide, 220 div 5 =
    // 44 high.
    const ManyBtnGeometry g = m.geometry(223, 220);
    EXPECT_EQ(g.cellWidth, 55);
    EXPECT_EQ(g.cellHeight, 44);
    EXPECT_EQ(g.rows, 5);
    // Column 60 div 55 = 1 and row 50 div 44 = 1 give cell 1 × 4 + 1 + 1 = 6, the key captioned 8.
    EXPECT_EQ(m.hitTest(60, 50, 223, 220), 6);
    EXPECT_EQ(m.caption(6), QStringLiteral("8"));
    EXPECT_EQ(m.hitTest(0, 0, 223, 220), 1);
    EXPECT_EQ(m.hitTest(219, 219, 223, 220), 20);
    // Cell 20 is in column 3 and row 4, so its rectangle starts at 3 × 55 = 165 and 4 × 44 = 176.
    EXPECT_EQ(m.cellRect(6, 223, 220), QRect(55, 44, 55, 44));
    EXPECT_EQ(m.cellRect(20, 223, 220), QRect(165, 176, 55, 44));
}

TEST(ManyBtnModel, MissesHitNothing)
{
    const ManyBtnModel m = keypad();
    // Cell 18 has no caption.
    EXPECT_EQ(m.caption(18), QString());
    // Row 180 div 44 = 4 and column 1 give cell 18, which is blank, so the hit counts as none.
    EXPECT_EQ(m.hitTest(60, 180, 223, 220), 0);
    // Right of the last full column: 4 × 55 = 220.
    EXPECT_EQ(m.hitTest(220, 10, 223, 220), 0);
    EXPECT_EQ(m.hitTest(222, 100, 223, 220), 0);
    EXPECT_EQ(m.hitTest(219, 10, 223, 220), 4);
    // Below the last row (rows × H = 220 fills the control; a taller y gives an index past Cells).
    EXPECT_EQ(m.hitTest(10, 221, 223, 224), 0);
}

TEST(ManyBtnModel, CellsAndCols)
{
    ManyBtnModel m;
    // The setters return whether the value was taken; a rejected value leaves the old one in
    // place.
    EXPECT_FALSE(m.setCols(2));  // larger than Cells: ignored
    EXPECT_EQ(m.cols(), 1);
    EXPECT_TRUE(m.setCells(10));
    EXPECT_TRUE(m.setCols(10));
    EXPECT_FALSE(m.setCols(11));
    EXPECT_FALSE(m.setCols(0));
    EXPECT_EQ(m.cols(), 10);
    // Cells must lie between 1 and 255, and Cols between 1 and Cells.
    EXPECT_FALSE(m.setCells(0));
    EXPECT_FALSE(m.setCells(256));
    EXPECT_TRUE(m.setCells(255));
    EXPECT_EQ(m.cells(), 255);
    // Fewer cells clear the captions beyond them.
    m.setCaptionOf(7, QStringLiteral("x"));
    m.setCaptionOf(3, QStringLiteral("y"));
    EXPECT_TRUE(m.setCells(5));
    EXPECT_EQ(m.caption(7), QString());
    EXPECT_EQ(m.caption(3), QStringLiteral("y"));
    // Rows: (Cells − 1) div Cols + 1.
    m.setCells(7);
    m.setCols(3);
    // (7 − 1) div 3 + 1 = 3 rows, each 90 div 3 = 30 high.
    EXPECT_EQ(m.geometry(90, 90).rows, 3);
    EXPECT_EQ(m.geometry(90, 90).cellHeight, 30);
}

TEST(ManyBtnModel, FixedTables)
{
    ManyBtnModel m;
    m.setCells(20);
    m.setIsAutoCaption(TAutoCaption::acCalc);
    // Empty entries in a fixed table give blank cells: cells 2, 3 and 18 of acCalc and cell 18 of
    // acCalcSho.
    EXPECT_EQ(captions(m).join(u'|'), QStringLiteral("a|||C|7|8|9|/|4|5|6|*|1|2|3|-|0||=|+"));
    m.setIsAutoCaption(TAutoCaption::acCalcSho);
    EXPECT_EQ(captions(m).join(u'|'), QStringLiteral("C|a|-|/|7|8|9|*|4|5|6|+|1|2|3|=|0||.|R"));
    m.setCells(4);
    m.setIsAutoCaption(TAutoCaption::acOKorNo);
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("OK"), QStringLiteral("NO"), {}, {}}));
    m.setIsAutoCaption(TAutoCaption::acAbout);
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("OK"), QStringLiteral(u"中止"), {}, {}}));
    m.setIsAutoCaption(TAutoCaption::acOKorNoorAb);
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("OK"), QStringLiteral("NO"), QStringLiteral(u"中止"), {}}));
    m.setIsAutoCaption(TAutoCaption::acTCG);
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("G"), {}}));
    EXPECT_EQ(m.isAutoCaption(), TAutoCaption::acTCG);
    // acNone leaves the captions.
    m.setIsAutoCaption(TAutoCaption::acNone);
    // The fourth cell stays blank from acTCG, whose table has only three entries.
    EXPECT_EQ(captions(m).join(u'|'), QStringLiteral("T|C|G|"));
    // A fixed table shorter than the cells: only Cells are filled.
    m.setCells(2);
    m.setIsAutoCaption(TAutoCaption::acCalcSho);
    EXPECT_EQ(captions(m).join(u'|'), QStringLiteral("C|a"));
    EXPECT_EQ(m.caption(3), QString());
}

TEST(ManyBtnModel, KanaTables)
{
    const QString hira = HiraganaTable().join(QString());
    const QString kata = KatakanaTable().join(QString());
    // 71 entries: the 46 plain kana from あ to ん, then 20 voiced and 5 half-voiced ones.
    EXPECT_EQ(HiraganaTable().size(), 71);
    EXPECT_EQ(KatakanaTable().size(), 71);
    EXPECT_EQ(hira, QStringLiteral(u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
                                   u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"));
    EXPECT_EQ(kata, QStringLiteral(u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
                                   u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ"));
    // Katakana is hiragana shifted by 0x60, entry by entry.
    for (int i = 0; i < 71; ++i)
        EXPECT_EQ(kata.at(i).unicode(), hira.at(i).unicode() + 0x60) << i;
}

TEST(ManyBtnModel, KanaFromCaptionOne)
{
    ManyBtnModel m;
    m.setCells(10);
    m.setCaptionOf(1, QStringLiteral(u"か"));
    // acHKana finds caption 1 in the hiragana table and fills the cells with consecutive entries
    // from there.
    m.setIsAutoCaption(TAutoCaption::acHKana);
    EXPECT_EQ(captions(m).join(QString()), QStringLiteral(u"かきくけこさしすせそ"));

    m.setCells(70);
    m.setCaptionOf(1, QStringLiteral(u"か"));
    m.setIsAutoCaption(TAutoCaption::acHKana);
    // か is entry 5 counting from 0, so only 71 − 5 = 66 entries remain: cells 1 to 66 get entries
    // 5 to 70 and cells 67 to 70 stay blank.
    EXPECT_EQ(m.caption(1), QStringLiteral(u"か"));
    EXPECT_EQ(m.caption(66), QStringLiteral(u"ぽ"));
    for (int i = 67; i <= 70; ++i)
        EXPECT_EQ(m.caption(i), QString()) << i;
    for (int i = 1; i <= 66; ++i)
        EXPECT_EQ(m.caption(i), HiraganaTable().at(i + 4)) << i;

    // Not found: from the start. Katakana the same way.
    m.setCells(3);
    m.setCaptionOf(1, QStringLiteral("?"));
    m.setIsAutoCaption(TAutoCaption::acKKana);
    EXPECT_EQ(captions(m).join(QString()), QStringLiteral(u"アイウ"));
    m.setCaptionOf(1, QStringLiteral(u"ポ"));
    m.setIsAutoCaption(TAutoCaption::acKKana);
    // ポ is the last entry, so only cell 1 is filled and the rest stay blank.
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral(u"ポ"), {}, {}}));
    // A hiragana caption is not in the katakana table.
    m.setCaptionOf(1, QStringLiteral(u"か"));
    m.setIsAutoCaption(TAutoCaption::acKKana);
    EXPECT_EQ(captions(m).join(QString()), QStringLiteral(u"アイウ"));
}

TEST(ManyBtnModel, Letters)
{
    ManyBtnModel m;
    m.setCells(5);
    m.setCaptionOf(1, QStringLiteral("X"));
    m.setIsAutoCaption(TAutoCaption::acAbcBig);
    // After Z the alphabet ends, so cells 4 and 5 stay blank.
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), {}, {}}));
    m.setCaptionOf(1, QStringLiteral("x"));
    m.setIsAutoCaption(TAutoCaption::acAbcBig);  // lower case is not found: from A
    EXPECT_EQ(captions(m).join(QString()), QStringLiteral("ABCDE"));
    m.setCaptionOf(1, QStringLiteral("c"));
    m.setIsAutoCaption(TAutoCaption::acAbcSmall);
    EXPECT_EQ(captions(m).join(QString()), QStringLiteral("cdefg"));
    m.setCaptionOf(1, QString());
    m.setIsAutoCaption(TAutoCaption::acAbcSmall);
    EXPECT_EQ(captions(m).join(QString()), QStringLiteral("abcde"));
}

TEST(ManyBtnModel, Numbers)
{
    ManyBtnModel m;
    m.setCells(3);
    m.setCaptionOf(1, QStringLiteral("5"));
    m.setIsAutoCaption(TAutoCaption::acNumber);
    // acNumber counts up from the number in caption 1.
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    m.setCaptionOf(1, QStringLiteral("5"));
    m.setIsAutoCaption(TAutoCaption::acNumber0);
    // acNumber0 starts one below it: 5 gives 4, 5, 6.
    EXPECT_EQ(captions(m), (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    m.setCaptionOf(1, QStringLiteral(u"あ"));
    m.setIsAutoCaption(TAutoCaption::acNumber);
    // Without a number in caption 1 the count starts at 1 for acNumber and at 0 for acNumber0.
    EXPECT_EQ(captions(m).join(u','), QStringLiteral("1,2,3"));
    m.setCaptionOf(1, QStringLiteral(u"あ"));
    m.setIsAutoCaption(TAutoCaption::acNumber0);
    EXPECT_EQ(captions(m).join(u','), QStringLiteral("0,1,2"));
    m.setCaptionOf(1, QStringLiteral("-2"));
    m.setIsAutoCaption(TAutoCaption::acNumber);
    // A minus sign is read too, and the count runs on through 0.
    EXPECT_EQ(captions(m).join(u','), QStringLiteral("-2,-1,0"));
}

TEST(ManyBtnModel, CurrentCellAndLooks)
{
    ManyBtnModel m = keypad();
    // Without an index, caption() reads the current cell, here cell 1.
    EXPECT_EQ(m.caption(), QStringLiteral("C"));
    EXPECT_TRUE(m.select(6));
    EXPECT_EQ(m.caption(), QStringLiteral("8"));
    EXPECT_FALSE(m.select(0));
    EXPECT_FALSE(m.select(21));
    // A rejected selection leaves the current cell as it was.
    EXPECT_EQ(m.current(), 6);
    m.setCaption(QStringLiteral("x"));
    EXPECT_EQ(m.caption(6), QStringLiteral("x"));

    EXPECT_FALSE(m.drawnPressed(6));
    m.setPressedLook(true);
    // The pressed look draws only the current cell pressed.
    EXPECT_TRUE(m.drawnPressed(6));
    EXPECT_FALSE(m.drawnPressed(5));
    m.setAllowRadio(true);  // switching on clears the pressed look
    EXPECT_FALSE(m.pressedLook());
    // In radio mode the current cell is drawn pressed even with the pressed look off.
    EXPECT_TRUE(m.drawnPressed(6));
    m.setAllowRadio(false);
    // With both switched off, no cell is drawn pressed.
    EXPECT_FALSE(m.drawnPressed(6));
}

TEST(ManyBtnModel, CaptionFitsAndPosition)
{
    // H − |font height| ≥ H div 15 + 2 and W − text width ≥ W div 15 + 1.
    EXPECT_TRUE(ManyBtnModel::captionFits(55, 44, 16, 10));
    // A negative font height counts by its absolute value.
    EXPECT_TRUE(ManyBtnModel::captionFits(55, 44, -16, 10));
    EXPECT_TRUE(ManyBtnModel::captionFits(55, 44, 40, 10));   // 4 ≥ 44/15+2 = 4
    EXPECT_FALSE(ManyBtnModel::captionFits(55, 44, 41, 10));  // 3 < 4
    EXPECT_TRUE(ManyBtnModel::captionFits(55, 44, 16, 51));   // 4 ≥ 55/15+1 = 4
    EXPECT_FALSE(ManyBtnModel::captionFits(55, 44, 16, 52));

    ManyBtnModel m = keypad();
    // Centred: x = 55 + (55 − 9) div 2 = 78 and y = 44 + (44 − 16) div 2 = 58, measured from the
    // origin of cell 6.
    EXPECT_EQ(m.captionPos(6, 223, 220, 16, 9), QPoint(55 + 23, 44 + 14));
    m.centred = false;
    // Not centred, the x offset changes, but y is 44 + 14 again with the font height given as −16.
    EXPECT_EQ(m.captionPos(6, 223, 220, -16, 9), QPoint(55 + 40, 44 + 14));
}
