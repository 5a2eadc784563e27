#pragma once
// The data reset: the user marks what of the current data to clear (TVtanaFileInitF), confirms,
// and the marked parts are cleared in a fixed order. The item master file and the sheet files are
// changed at once; what the basic information screen shows (company, managers, partners, units)
// is cleared by the screen, which learns it from the marks returned, and reaches the basic
// information file when the user registers it there.
#include "base/Interaction.h"

#include <QStringList>

class TreeModel;

namespace Kind {
inline const QString DataReset = QStringLiteral("DataReset");
}

// The eight check boxes, in the dialog's order.
struct DataResetMarks {
    bool company = false;        // 会社情報: company and department names, telephones, faxes
    bool managers = false;       // 担当責任者
    bool partners = false;       // 取引先情報: the partner table
    bool categories = true;      // 分類名称: the category tree from the template
    bool units = false;          // 単位
    bool master = true;          // ｻﾝﾌﾟﾙ品目デ－タを全てクリア－: the item master
    bool stocktakeFiles = true;  // 棚卸で使用した作業ﾌｧｲﾙを全て削除: the stocktake sheets (zik)
    bool orderFiles = true;      // 発注で使用した作業ﾌｧｲﾙを全て削除: the order sheets (ord)

    // One "1"/"0" per box in the dialog's order; a shorter text leaves the rest unmarked.
    QString toText() const;
    static DataResetMarks fromText(const QString& text);
    static DataResetMarks none() { return fromText(QString()); }
    bool operator==(const DataResetMarks&) const = default;
};

// The captions of the eight boxes, in the dialog's order.
QStringList DataResetCaptions();
// The template of the category tree in the data folder.
QString CategoryTemplateName();

// What a reset did beyond the screen.
struct DataResetReport {
    QStringList setAside;  // file names taken out of the data folder (the old master included)
    QString keptAt;        // where they were kept when the trash could not take them
    QStringList errors;    // what could not be done (already shown to the user)
};

// Clears the data of the marked parts that live outside the basic information screen, in order:
// the category tree (the template "分類AB.tvt" under a new root "全体"; a missing template gives
// one new item to be named; a broken one is reported and the tree stays), the item master (the
// old file set aside, then MasterList emptied and written), the stocktake sheets and the order
// sheets of the data folder. Everything removed goes to the trash together in one dated folder.
DataResetReport ApplyDataReset(const DataResetMarks& marks, TreeModel& tree);

// RunDataReset: the dialog with its initial marks, then on 実行 the question. True when the user
// confirmed; then the marked parts are cleared (ApplyDataReset on tree) and *screenClears (when
// given) holds the marks, from which the screen clears company, managers, partners and units.
// Anything else clears nothing and leaves *screenClears unmarked.
// Question: lines = the captions, extra "marks" = the initial marks text. Answer: button 0 = 実行,
// text = the marks.
bool RunDataReset(TreeModel& tree, DataResetMarks* screenClears = nullptr);
