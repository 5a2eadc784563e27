// The tool-button factory: each look setting reaches the button, and nothing else changes.
#include "controls/ToolButtons.h"

#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

TEST(ToolButtons, TheLookReachesTheButton)
{
    QWidget parent;
    QFont bold;
    bold.setBold(true);
    bold.setPixelSize(16);
    // Each case pairs a look with what the button should show: an icon or not, auto-raise, a hand
    // cursor, focusability and the minimum size.
    struct Case {
        const char* name;
        ToolButtonLook look;
        bool iconOnly, autoRaise, hand, focus;
        QSize minimum;
    };
    // The look fields are given by position. The default look gives a focusable button with no
    // icon, no auto-raise and no minimum size.
    const Case cases[] = {
        {"plain", {}, false, false, false, true, QSize(0, 0)},
        {"frame bar", {true, QSize(26, 26), QStyle::SP_DialogHelpButton, {}, false, true}, true, true, false, true,
         QSize(26, 26)},
        {"menu bar", {false, {}, QStyle::SP_CustomBase, bold, true, false}, false, false, true, false, QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every button is created under `parent`, so all of them are deleted with it at the end of
        // the test.
        QToolButton* b = MakeToolButton(&parent, u"B"_s, u"色"_s, u"hint"_s, c.look);
        EXPECT_EQ(b->parent(), &parent);
        EXPECT_EQ(b->objectName(), u"B"_s);
        EXPECT_EQ(b->text(), u"色"_s);
        EXPECT_EQ(b->toolTip(), u"hint"_s);
        EXPECT_EQ(!b->icon().isNull(), c.iconOnly);
        EXPECT_EQ(b->autoRaise(), c.autoRaise);
        EXPECT_EQ(b->minimumSize(), c.minimum);
        EXPECT_EQ(b->cursor().shape() == Qt::PointingHandCursor, c.hand);
        EXPECT_EQ(b->focusPolicy() != Qt::NoFocus, c.focus);
        // The font is optional in the look and is compared only when one is set.
        if (c.look.font) {
            EXPECT_EQ(b->font(), *c.look.font);
        }
    }
}
