/*
 * Keeps the order sheet's rows and memos for every partner in data_, while the grid behind the
 * SheetEditor shows one partner at a time (shown_). Before the grid is loaded with another
 * partner's list, its rows must be stored back into the current partner's list (ORD_Sg2List
 * through OrdaBunruiTv_Pushu); otherwise the edits are lost. Work starts in activate, either from
 * pending recovery or from the work-mode question. That question creates a new sheet from master
 * items below their reorder point, or loads a file and then offers OldDenCheck's content changes.
 * Registering copies data_ into registered_, the baseline that the restart check and the recovery
 * keeper compare against.
 */
#include "order/OrderRules.h"

#include "base/Choices.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/RowLine.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/StockUpdateUndo.h"
#include "data/TreeModel.h"
#include "order/OrderQuestions.h"
#include "print/NodeTablesChoice.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"VtOrdaF"_s;
// Read when the form is created and written back when it is destroyed.
const Setting<QString> ManagerSetting{Section, u"sManCbox"_s, QString()};
// The file name (without folder) of the order file registered last.
const Setting<QString> LastFileSetting{Section, u"TanaOrdaTname"_s, QString()};
const QString RegisterTitle = u"発注表の登録"_s;
// showPartner never lets the grid fall below MinGridRows + 1 rows.
constexpr int MinGridRows = 38;

// Only the ASCII digits 0 to 9 count, and an empty name gives false; OldDenCheck presets the date
// change only for names that fail this test.
bool BeginsWithDigit(const QString& name)
{
    return !name.isEmpty() && name[0] >= u'0' && name[0] <= u'9';
}

QString NewDatedFile()
{
    return DatedFileName(DataDir + u'/', OrderExt);
}

// An item below its reorder point: its master fields and its position in MasterList.
struct Candidate {
    QStringList fields;
    int index = -1;
};

// An item qualifies only with a positive reorder point and stock strictly below it: reorder 10
// with stock 9.5 qualifies, stock 10 does not, and reorder 0 never does. The result keeps master
// order.
QList<Candidate> OrderCandidates()
{
    QList<Candidate> out;
    for (int i = 0; i < MasterList.size(); ++i) {
        const QString& line = MasterList.at(i);
        const double reorder = ParseFloat(RowLineField(line, MasterField::ReorderPoint).toString());
        const double stock = ParseFloat(RowLineField(line, MasterField::Stock).toString());
        if (reorder > 0 && stock < reorder) {
            // The row-line rule: blanks are trimmed at the ends of the line only.
            QStringList fields = RowLineBody(line).toString().split(u',');
            // Padding to MasterField::Count keeps every later fields.at() in range for a short
            // master line.
            while (fields.size() < MasterField::Count)
                fields << QString();
            out << Candidate{fields, i};
        }
    }
    return out;
}

// The item's category as its record holds it (at most 30 bytes); the candidate's fields are the
// line's fields as the record's reader splits them.
QString CandidateCategory(const Candidate& c)
{
    return Cp932Left(c.fields.at(MasterField::Category), 30);
}

// The order row of a candidate: no number, the date text, quantity A and the total the order
// quantity, the unit and the remark. Comma text, so a name with a blank stays one cell.
QString CandidateRow(const Candidate& c, const QString& dateText, const QString& remark)
{
    const QString& qty = c.fields.at(MasterField::OrderQty);
    return OrderRowText({QString(), dateText, c.fields.at(MasterField::Name), qty, QString(), qty,
                         c.fields.at(MasterField::Unit), remark});
}

// The order categories of a partner expanded over the category tree, lower case: each name with
// every node below it; a name no node has stands for the root. The tree's selection is left alone.
QSet<QString> ExpandedCategories(const QString& names)
{
    // With an empty tree no category can match, so HachuuDataSet's category pass finds nothing.
    QSet<QString> out;
    const TreeModel& tree = CategoryTree;
    if (tree.isEmpty())
        return out;
    for (const QString& name : CommaTextToList(names)) {
        // An empty name ends the list; the names after it are not expanded.
        if (name.isEmpty())
            break;
        // The first node with the exact text wins; found stays 0 when no node matches.
        int found = 0;
        for (int i = 0; i < tree.count(); ++i)
            if (tree.text(i) == name) {
                found = i;
                break;
            }
        // Lower-cased here, and the item category is lower-cased at lookup, so letter case does
        // not affect a match.
        for (const QString& n : SubtreeNames(tree, found).split(u',', Qt::SkipEmptyParts))
            out.insert(n.toLower());
    }
    return out;
}

// Pads short rows to OrderColumns cells so that cells.at(OrderField::...) stays in range for any
// field.
QStringList RowCells(const QString& row)
{
    QStringList cells = CommaTextToList(row);
    while (cells.size() < OrderColumns)
        cells << QString();
    return cells;
}
} // namespace

QString OrderCaption()
{
    return u"発注表"_s;
}

QStringList OrderRules::TitleItems()
{
    return {u"発注書"_s, u"発注書・訂正"_s};
}

// The editor gets pointers to data_'s two lists. Later assignments to data_ replace their contents
// but not their addresses, so these pointers stay valid for the life of this object.
OrderRules::OrderRules(SheetEditor& editor) : ed_(editor)
{
    ed_.setPartnerLists(&data_.PartnerRows, &data_.PartnerMemos);
    // Tree selections made by this class are guarded with ignoreTreeChange_, so only the user's
    // selections store the grid and switch partners.
    ed_.OnTreeChange = [this](int node) {
        if (!ignoreTreeChange_)
            OrdaBunruiTvChange(node);
    };
    // The printed title starts as 発注書 until it is changed.
    title_ = TitleItems().first();
}

const TreeModel& OrderRules::partnerTree() const
{
    return ed_.tree();
}

GridModel& OrderRules::grid()
{
    return ed_.grid();
}

void OrderRules::changed()
{
    if (OnViewChanged)
        OnViewChanged();
}

void OrderRules::FormCreate()
{
    orderDate_ = QDateFromDate(Today());
    manager_ = ManagerSetting.read();
    CurrentOrderFile = NewDatedFile();
    changed();
}

// Returns false only on a first activation in which no recovery was applied and the work-mode
// question was cancelled; the editor is then asked to be set up again.
bool OrderRules::activate(const std::function<void()>& setUpFace)
{
    bool open = true;
    if (ed_.isActivated()) {
        PlaySound(Sound::Ok);
        // The rows on the grid were stored when the screen closed; show them from the list again
        // so that what is typed now belongs to the partner selected.
        const int selected = ed_.tree().selected();
        if (selected >= 0)
            OrdaBunruiTvNew(selected);
    } else {
        // No partner counts as shown yet, so nothing is stored from the grid into a list before
        // the first partner is loaded.
        shown_ = -1;
        // Selections made during the editor's own activation must not switch partners or store the
        // grid.
        ignoreTreeChange_ = true;
        ed_.FmActivate();
        ignoreTreeChange_ = false;
        FormIniRead();
        if (setUpFace)
            setUpFace();
        showPartnerFields(-1);
        // Sizes data_ and the row memory to the current partner count before any sheet is loaded.
        torGrListArraySet();
        // The work brought back at start is the previous work: no work-mode question.
        if (!applyRecovery() && PselCmd_Call_Call() == Cancel) {
            ed_.requireSetUpAgain();
            open = false;
        }
        PlaySound(Sound::ScreenOpened);
    }
    ed_.StatusBarFNameSet(CurrentOrderFile);
    changed();
    return open;
}

void OrderRules::FormIniRead()
{
    QString error;
    // An error box appears only when the basic information file exists and the read returned a
    // message; a missing file is passed over quietly.
    if (!ReadBasicInfo(&error) && !error.isEmpty() && QFileInfo::exists(BasicInfoFile))
        ErrorBox(OrderCaption(), error);
    managers_ = CommaTextToList(TanaBase.Managers, true);
    changed();
}

void OrderRules::torGrListArraySet()
{
    // Every partner starts with an empty list and a remembered row of 0, which showPartner clamps
    // to row 1.
    const qsizetype n = OrderPartnerNames().size();
    data_.reset(n);
    rowMemory_ = QList<int>(n, 0);
}

int OrderRules::PselCmd_Call_Call()
{
    int r = WorkModeAsk(u"発注書作成モ－ド"_s, u"新規作成,前回作業内容で,ﾌｧｲﾙから選択,中　止"_s, 0xA00000,
                        u"HLP000020"_s);
    // Any answer outside NewSheet … Cancel, such as a closed dialog, is handled as Cancel.
    if (r < NewSheet || r > Cancel)
        r = Cancel;
    if (r == Cancel)
        return r;
    // Falls back to the first partner when the tree has no selection.
    const int node = std::max(0, ed_.tree().selected());
    // Kept so that a cancel or failed load leaves the status bar and later saves on the previous
    // file.
    const QString before = CurrentOrderFile;
    switch (r) {
    case NewSheet:
        torGrListArraySet();
        CurrentOrderFile = NewDatedFile();
        skipped_.clear();
        NewMake_ORD(node);
        break;
    // The last registered name is used only if the file still exists. Otherwise the file chooser
    // opens, preset to that name's path when a name was stored.
    case PreviousWork: {
        const QString name = LastFileSetting.read();
        if (!name.isEmpty())
            CurrentOrderFile = DataPath(name);
        if (!name.isEmpty() && QFileInfo::exists(CurrentOrderFile)) {
            if (!ORD_LoadSGrid(CurrentOrderFile))
                r = Cancel;
        } else if (!Load_SelectFiel()) {
            r = Cancel;
        }
        break;
    }
    case FromFile:
        if (!Load_SelectFiel())
            r = Cancel;
        break;
    }
    if (r == Cancel) {
        CurrentOrderFile = before;
    } else if (r != NewSheet) {
        OldDenCheck();
    }
    ed_.StatusBarFNameSet(CurrentOrderFile);
    changed();
    return r;
}

// The chooser starts at the current file; CurrentOrderFile changes only after a successful load.
bool OrderRules::Load_SelectFiel()
{
    QString path = CurrentOrderFile;
    if (!ChooseOpenFile(OrderExt, path))
        return false;
    if (!ORD_LoadSGrid(path))
        return false;
    CurrentOrderFile = path;
    return true;
}

// On success the loaded data becomes the registered baseline, every remembered row resets to 0,
// and the skipped blocks are kept so that registering can warn about them again.
bool OrderRules::ORD_LoadSGrid(const QString& path)
{
    const OrderLoadResult r = ::ORD_LoadSGrid(path, OrderPartnerNames(), data_);
    if (!r.ok()) {
        // The lists and the grid keep what they held.
        PlaySound(Sound::Refused);
        ErrorBox(OrderCaption(), r.error);
        return false;
    }
    CurrentOrderFile = path;
    registered_ = data_;
    rowMemory_ = QList<int>(data_.PartnerRows.size(), 0);
    skipped_ = r.skipped;
    skippedFile_ = path;
    const QString notice = SkippedBlocksMessage(path, skipped_);
    if (!notice.isEmpty())
        NoticeBox(u"確認"_s, ListToCommaText(notice.split(u'\n')));
    OrdaBunruiTvNew_FirstCall(r.first);
    return true;
}

// The shown partner's grid rows are stored into data_ first, so the file includes edits not yet
// stored.
QString OrderRules::ORD_SaveSGrid(const QString& path)
{
    OrdaBunruiTv_Pushu();
    return ::ORD_SaveSGrid(path, OrderPartnerNames(), data_);
}

// Yes fills the sheet from the master's stock through HachuuDataSet; no shows the partner with a
// cleared grid.
void OrderRules::NewMake_ORD(int partner)
{
    if (ConfirmBox(u"確認"_s, u"発注表の新規作成をしました。"_s + u",,品目マスタ－の,在庫量を参照しますか？"_s, true)) {
        HachuuDataSet(partner, Today());
    } else {
        OrdaBunruiTvNew(std::max(0, partner));
        ed_.SGridClear_Call();
    }
}

// Appends candidate rows to the partners' existing lists; the partner argument is replaced in
// every branch before the final display. Only a row that starts an empty list gets the date text,
// so rows added to a non-empty list carry no date of their own.
void OrderRules::HachuuDataSet(int partner, DateValue useDate)
{
    const QString dateText = MonthDayWeekdayText(useDate);
    QList<Candidate> candidates = OrderCandidates();
    const int partners = int(OrderPartnerNames().size());
    // The lists only grow here; lists beyond the partner count are kept.
    if (data_.PartnerRows.size() < partners) {
        data_.PartnerRows.resize(partners);
        data_.PartnerMemos.resize(partners);
    }
    const auto append = [&](int p, const Candidate& c, const QString& remark) {
        QStringList& rows = data_.PartnerRows[p];
        rows << CandidateRow(c, rows.isEmpty() ? dateText : QString(), remark);
    };
    // Each pass goes once over the candidates in master order, giving each to the first partner
    // (in partner order) that takes it; an index from name to that partner replaces a scan of the
    // partners per candidate. A partner's rows are those it took by supplier, then those it took
    // by category, each in master order.
    //
    // By supplier A or B: the first partner bearing either name.
    QHash<QString, int> bySupplier;
    bySupplier.reserve(partners);
    // Inserting from the last partner down lets the lowest index overwrite: if partners 3 and 1
    // share a name, the name maps to 1.
    for (int p = partners - 1; p >= 0; --p)
        bySupplier.insert(PartnerRecords.at(p).Name, p);
    QList<Candidate> rest;
    for (Candidate& c : candidates) {
        const int a = bySupplier.value(c.fields.at(MasterField::SupplierA), -1);
        const int b = bySupplier.value(c.fields.at(MasterField::SupplierB), -1);
        // The lower of the two matches wins: a=4 and b=1 give 1, a=2 and b=-1 give 2, and with
        // both -1 the item waits for the category pass.
        const int p = a < 0 ? b : (b < 0 ? a : std::min(a, b));
        if (p >= 0)
            append(p, c, QString());
        else
            rest << std::move(c);
    }
    candidates = std::move(rest);
    rest = {};
    // By the order categories of the partners used for ordering (letter case ignored): the first
    // such partner whose expanded categories hold the item's category.
    QHash<QString, int> byCategory;
    for (int p = 0; p < partners && !candidates.isEmpty(); ++p) {
        const TJigyouSha& rec = PartnerRecords.at(p);
        // Only partners marked Checked that have order categories take part.
        if (!rec.Checked || TrimBlanks(rec.OrderCategories).isEmpty())
            continue;
        for (const QString& name : ExpandedCategories(TrimBlanks(rec.OrderCategories)))
            byCategory.insert(name, std::min(p, byCategory.value(name, p)));
    }
    if (!byCategory.isEmpty()) {
        for (Candidate& c : candidates) {
            const QString category = CandidateCategory(c);
            // An item without a category never matches, even if some partner's expanded set were
            // to hold an empty name.
            const int p = category.isEmpty() ? -1 : byCategory.value(category.toLower(), -1);
            if (p >= 0)
                append(p, c, QString());
            else
                rest << std::move(c);
        }
        candidates = std::move(rest);
    }
    if (!candidates.isEmpty()) {
        if (partners == 0) {
            // Nowhere to put them: the rows would be lost at the next step anyway.
            NoticeBox(u"確認"_s, u"%1件の発注品目が有りますが、"_s.arg(candidates.size()) +
                                     u",基本情報に取引先が登録されていません。,,取引先を登録してから作成してください。"_s);
            partner = 0;
        } else {
            // Unplaced items go, after confirmation, to the last partner, with their category as
            // the remark so the rows can be sorted out later.
            const int last = partners - 1;
            const QString q = u"%1件の仕入先不明品目が有ります。"_s.arg(candidates.size()) +
                              u",基本情報(取引先・発注分類)の,確認が必要です。"_s + u",,"_s +
                              u"仮に%1への発注品目に追加しますか？"_s.arg(PartnerRecords.at(last).Name);
            if (ConfirmBox(u"確認"_s, q, true)) {
                for (const Candidate& c : std::as_const(candidates))
                    append(last, c, CandidateCategory(c));
                partner = last;
            } else {
                // On refusal the unplaced items are dropped, and the first partner that has rows
                // is shown.
                partner = GetTvFirstTorihikisaki();
            }
        }
    } else {
        partner = GetTvFirstTorihikisaki();
    }
    OrdaBunruiTvNew_FirstCall(partner);
}

// Rechecks the existing rows of items that are below their reorder point against the master, with
// stock s, the row's total t, order quantity q and reorder point r. If t+s > q, the order is
// cleared: s=8, t=5 and q=10 give 13 > 10. If t+s <= r, the total becomes q: s=2, t=1 and r=5 give
// 3 <= 5, and the total becomes 10. Otherwise the row is kept. Rows of other items are not
// touched. Only data_ changes, so the caller stores the grid before and shows it again after, as
// OldDenCheck does.
void OrderRules::ReMake_ORD()
{
    // The numbers of each candidate, read once; the stock is carried as a number so that a later
    // row of the same item sees the stock this row's order brings.
    struct Reference {
        double stock, qty, reorder;
        QString qtyText;
    };
    const QList<Candidate> candidates = OrderCandidates();
    QList<Reference> refs;
    refs.reserve(candidates.size());
    QHash<QString, int> byName; // the first candidate of each name
    byName.reserve(candidates.size());
    for (int k = 0; k < candidates.size(); ++k) {
        const QStringList& f = candidates.at(k).fields;
        refs.append({ParseFloat(f.at(MasterField::Stock)), ParseFloat(f.at(MasterField::OrderQty)),
                     ParseFloat(f.at(MasterField::ReorderPoint)), f.at(MasterField::OrderQty)});
        // Items sharing a name all map to their first candidate, whose running stock every such
        // row then updates.
        if (!byName.contains(f.at(MasterField::Name)))
            byName.insert(f.at(MasterField::Name), k);
    }
    for (QStringList& rows : data_.PartnerRows) {
        for (QString& row : rows) {
            QStringList cells = RowCells(row);
            const auto it = byName.constFind(cells.at(OrderField::Name));
            if (it == byName.constEnd())
                continue;
            Reference& ref = refs[it.value()];
            const QString oldTotal = cells.at(OrderField::Total);
            double t = ParseFloat(oldTotal);
            const double s = ref.stock;
            if (t + s > ref.qty) {
                // The old total is kept in the remark behind a '*', so the change can be seen on
                // the sheet.
                cells[OrderField::Remark] = u"*"_s + oldTotal;
                cells[OrderField::QuantityA] = cells[OrderField::QuantityB] = cells[OrderField::Total] = QString();
                // The order is dropped: it brings nothing to the stock the next row sees.
                t = 0;
            } else if (t + s <= ref.reorder) {
                cells[OrderField::Remark] = u"*"_s + oldTotal;
                cells[OrderField::QuantityA] = ref.qtyText;
                cells[OrderField::QuantityB] = QString();
                cells[OrderField::Total] = ref.qtyText;
                // The new order adds to the stock seen by the next row of the same item: 2 + 10 =
                // 12 in the example above.
                t = ref.qty;
            } else {
                ref.stock = t + s;
                continue;
            }
            ref.stock = t + s;
            row = OrderRowText(cells);
        }
    }
}

// Offers the content changes for a loaded sheet and applies the confirmed ones in a fixed order:
// shortage rows first, then the stock recheck, which therefore also covers the rows just added,
// then the date shift. The shown partner is stored first and shown again at the end.
void OrderRules::OldDenCheck()
{
    const OrderDateSpan span = GetStDay();
    OrderChangeFlags flags;
    // With no dated row, latest stays a year before today, so the date change is preset for any
    // file name that does not begin with a digit.
    flags.changeDates = !BeginsWithDigit(FileNamePart(CurrentOrderFile)) && span.latest < Today();
    // Reports the unreadable dates that GetStDay found, before the question is asked.
    reportBadDates();
    if (!OrderChangeAsk(FileNamePart(CurrentOrderFile), flags))
        return;
    const int s = std::max(0, OrdaBunruiTv_Pushu());
    // New rows get the sheet's earliest use date (today at the latest), not today's date.
    if (flags.addShortage)
        HachuuDataSet(0, span.earliest);
    if (flags.stockReference)
        ReMake_ORD();
    if (flags.changeDates)
        askDateShift();
    OrdaBunruiTvNew_FirstCall(s);
    reportBadDates();
}

// Returns the tree selection, which may be -1; callers clamp it where a partner is required.
int OrderRules::OrdaBunruiTv_Pushu()
{
    if (shown_ >= 0)
        ed_.ORD_Sg2List(shown_);
    return ed_.tree().selected();
}

void OrderRules::OrdaBunruiTv_Pop(int partner)
{
    ed_.ORD_List2Sg(partner);
}

// Selects the partner without triggering OrdaBunruiTvChange, so the grid is not stored here. The
// caller must have stored the shown partner's edits (OrdaBunruiTv_Pushu) beforehand, because
// showPartner overwrites the grid.
void OrderRules::OrdaBunruiTvNew(int partner)
{
    if (partner < 0)
        return;
    ignoreTreeChange_ = true;
    ed_.tree().select(partner);
    ignoreTreeChange_ = false;
    shown_ = -1;
    showPartner(partner);
}

void OrderRules::OrdaBunruiTvNew_FirstCall(int partner)
{
    OrdaBunruiTvNew(partner);
    ed_.BunruiCountMArkSetAll();
}

// Returns 0 when every list is empty, the same as when the first partner has rows.
int OrderRules::GetTvFirstTorihikisaki() const
{
    for (int i = 0; i < data_.PartnerRows.size(); ++i)
        if (!data_.PartnerRows.at(i).isEmpty())
            return i;
    return 0;
}

// Stores the grid first, so the count includes rows typed but not yet stored.
int OrderRules::OrdaCountMax()
{
    OrdaBunruiTv_Pushu();
    return int(data_.rowCount());
}

// Returns the day without its time part, or 0 for text that does not read as a date. Each
// unreadable text is kept once, trimmed, until reportBadDates shows it.
DateValue OrderRules::readUseDate(const QString& text, bool* ok)
{
    bool good = true;
    const DateValue d = ParseDateTextQuiet(text, &good);
    if (!good && !badDates_.contains(TrimBlanks(text)))
        badDates_ << TrimBlanks(text);
    if (ok)
        *ok = good;
    return good ? std::floor(d) : 0;
}

// Clears the collected texts after showing them, so each one is reported once per collection.
void OrderRules::reportBadDates()
{
    if (badDates_.isEmpty())
        return;
    QStringList lines;
    for (const QString& t : std::as_const(badDates_))
        lines << u"「%1」は正しい日付ではありません。"_s.arg(t);
    lines << QString() << u"日付けの無い行として扱います。"_s;
    badDates_.clear();
    NoticeBox(u"エラー"_s, ListToCommaText(lines));
}

// Goes through every partner's rows in partner order. earliest starts at today and latest at a
// year ago, so dates only after today still give earliest = today, and dates only older than a
// year give latest = a year ago. firstDate, lastDate and datedRows come from real dates only; rows
// with empty or unreadable dates still go into rows.
OrderDateSpan OrderRules::GetStDay()
{
    OrderDateSpan span;
    span.earliest = Today();
    span.latest = Today() - 365;
    for (const QStringList& rows : std::as_const(data_.PartnerRows)) {
        for (const QString& row : rows) {
            span.rows << row;
            const QString text = TrimBlanks(RowCells(row).at(OrderField::UseDate));
            if (text.isEmpty())
                continue;
            bool ok = false;
            const DateValue d = readUseDate(text, &ok);
            if (!ok)
                continue;
            span.earliest = std::min(span.earliest, d);
            span.latest = std::max(span.latest, d);
            span.firstDate = span.datedRows == 0 ? d : std::min(span.firstDate, d);
            span.lastDate = span.datedRows == 0 ? d : std::max(span.lastDate, d);
            ++span.datedRows;
        }
    }
    return span;
}

void OrderRules::showPartnerFields(int partner)
{
    // The index must be valid in both the records and the partner names; otherwise the department
    // from the basic information is shown.
    if (partner >= 0 && partner < PartnerRecords.size() && partner < OrderPartnerNames().size()) {
        const TJigyouSha& rec = PartnerRecords.at(partner);
        partnerName_ = rec.Name;
        partnerTel_ = rec.Tel;
        partnerFax_ = rec.Fax;
    } else {
        partnerName_ = TanaBase.Department.Name;
        partnerTel_ = TanaBase.Department.Tel;
        partnerFax_ = TanaBase.Department.Fax;
    }
    changed();
}

void OrderRules::showPartner(int partner)
{
    GridModel& g = grid();
    ed_.ORD_List2Sg(partner);
    if (g.RowCount() < MinGridRows + 1)
        g.setRowCount(MinGridRows + 1);
    NumberRows(g);
    if (rowMemory_.size() <= partner)
        rowMemory_.resize(partner + 1, 0);
    // The remembered row is kept between row 1 and the last row: 0 becomes 1, and 50 on a 39-row
    // grid becomes 38.
    const int row = std::clamp(rowMemory_.at(partner), 1, std::max(1, g.RowCount() - 1));
    // Keeps the current column, but never on a fixed column.
    g.setCurrent(std::max(g.Col(), g.FixedCols()), row);
    shown_ = partner;
    ed_.MaxLabelSet();
    showPartnerFields(partner);
}

void OrderRules::OrdaBunruiTvChange(int node)
{
    if (!ed_.isActivated() || node < 0)
        return;
    // Selecting the partner already shown must not reload, or the grid's unstored edits would be
    // replaced by the list.
    if (node == shown_)
        return; // the grid already holds this partner's rows, edits included
    if (shown_ >= 0) {
        if (rowMemory_.size() <= shown_)
            rowMemory_.resize(shown_ + 1, 0);
        // Remembers the cursor row for this partner before the grid is stored and loaded with the
        // next one.
        rowMemory_[shown_] = grid().Row();
        ed_.ORD_Sg2List(shown_);
    }
    showPartner(node);
}

void OrderRules::shiftUseDates(DateValue from, DateValue to)
{
    // The shift is a whole number of days: from 100.0 to 103.0 gives +3, applied to every readable
    // date.
    const int delta = int(std::floor(to - from));
    for (QStringList& rows : data_.PartnerRows)
        for (QString& row : rows) {
            QStringList cells = RowCells(row);
            const QString text = TrimBlanks(cells.at(OrderField::UseDate));
            if (text.isEmpty())
                continue;
            bool ok = false;
            const DateValue d = readUseDate(text, &ok);
            if (!ok)
                continue; // an unreadable date is left as the user wrote it
            cells[OrderField::UseDate] = MonthDayWeekdayText(d + delta);
            row = OrderRowText(cells);
        }
}

// Returns false when the sheet has no rows or the user cancels. Only data_ changes, so callers
// show the partner again afterwards.
bool OrderRules::askDateShift()
{
    const OrderDateSpan span = GetStDay();
    if (span.rows.isEmpty())
        return false;
    // The earliest date really on the sheet, so that it is the one that lands on the chosen day.
    const DateValue old = span.datedRows > 0 ? span.firstDate : span.earliest;
    // The dialog is preset to today as the new first day.
    DateValue chosen = Today();
    if (!DateChangeAsk(chosen, old))
        return false;
    shiftUseDates(old, chosen);
    return true;
}

void OrderRules::DenDayChangeBtnClick()
{
    const int s = OrdaBunruiTv_Pushu();
    // Redisplay is needed because the shift changed data_ but not the grid.
    if (askDateShift() && s >= 0)
        OrdaBunruiTvNew(s);
    reportBadDates();
}

// Recomputes the total after Enter in either quantity column. CommitEdit runs first, so the typed
// value is in the cell: A "3" and B "2.5" give a sum of 5.5, formatted with the basic
// information's order quantity format.
void OrderRules::EnterKey(int col, int row)
{
    if (col != OrderField::QuantityA && col != OrderField::QuantityB)
        return;
    GridModel& g = grid();
    g.CommitEdit();
    if (row < g.FixedRows() || row >= g.RowCount())
        return;
    const double sum = ParseFloat(g.Cells(OrderField::QuantityA, row)) + ParseFloat(g.Cells(OrderField::QuantityB, row));
    g.setCells(OrderField::Total, row, FormatQuantity(TanaBase.OrderQtyFormat, sum));
}

void OrderRules::EllipsisBtnClick(int col, int row)
{
    GridModel& g = grid();
    if (row < g.FixedRows() || row >= g.RowCount() || col < 0 || col >= g.ColCount())
        return;
    DateValue d = Today();
    if (!DeliveryDatePick(d))
        return;
    // 指定しない returns 0 and clears the cell instead of writing a date.
    g.setCells(col, row, d < 1 ? QString() : MonthDayWeekdayText(d));
}

// Inserts the items picked by the search. pickDate_ carries the last delivery date into the next
// call. With a date, the rows go before the first row whose carried-forward use date is later than
// that day; for example, rows dated 5/1, blank and 5/10 with 5/5 picked give the third row.
// Without a date, the rows go below the cursor. Only the first inserted row gets the date text.
void OrderRules::TuikaBtnClick(const SearchAdd& search)
{
    if (!search)
        return;
    const QStringList items = search(CategoryTree, -1, u"%"_s + TanaBase.OrderQtyFormat);
    if (items.isEmpty())
        return;
    if (pickDate_ < 1)
        pickDate_ = Today();
    DateValue picked = pickDate_;
    if (!DeliveryDatePick(picked, u"納品日を指定します。"_s))
        return;
    pickDate_ = picked;
    GridModel& g = grid();
    g.CommitEdit();
    const int n = LastUsedRow(g);
    QString dateText;
    int r = 0;
    if (picked >= 1) {
        dateText = MonthDayWeekdayText(picked);
        r = n + 1;
        DateValue current = 0;
        // A blank date cell keeps the date of the rows above; an unreadable one counts as 0 and is
        // reported at the end.
        for (int row = g.FixedRows(); row <= n; ++row) {
            const QString text = TrimBlanks(g.Cells(OrderField::UseDate, row));
            if (!text.isEmpty())
                current = readUseDate(text);
            if (current > std::floor(picked)) {
                r = row;
                break;
            }
        }
    } else {
        // Clamped so that the insertion stays between the first data row and just below the last
        // used row.
        r = std::clamp(g.Row() + 1, g.FixedRows(), n + 1);
    }
    // Every item is inserted at the same row, last item first, so the items end up in search order
    // with the first one on top.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const QString& line = items.at(i);
        const QString name = RowLineField(line, 0).toString();
        const QString quantity = RowLineField(line, 1).toString();
        const QString unit = RowLineField(line, 2).toString();
        // An item whose row cannot be inserted is skipped; the others still go in.
        if (!g.InsertRow(r))
            continue;
        g.setRows(r, {QString(), i == 0 ? dateText : QString(), name, quantity, QString(), quantity, unit, QString()});
    }
    ed_.MaxLabelSet();
    NumberRows(g);
    g.GoCell(OrderField::Name, r);
    reportBadDates();
}

// Returns false when there is nothing to register or the user declines; otherwise returns the
// save's result.
bool OrderRules::OrdaSave_Check()
{
    if (OrdaCountMax() == 0)
        return false;
    if (!skipped_.isEmpty()) {
        // Registering writes only the partners of the basic information: say what goes.
        const QString notice = SkippedBlocksMessage(skippedFile_, skipped_);
        NoticeBox(u"確認"_s, ListToCommaText(notice.split(u'\n')));
    }
    if (!ConfirmBox(RegisterTitle, u"発注表を登録しますか。？"_s, true))
        return false;
    return OrdaSave_Call();
}

bool OrderRules::OrdaSave_Call()
{
    // The chooser is offered a dated name derived from the current file.
    QString path = OfferDatedName(CurrentOrderFile);
    if (!ChooseSaveFile(OrderExt, path))
        return false;
    const QString error = ORD_SaveSGrid(path);
    if (!error.isEmpty()) {
        ErrorBox(RegisterTitle, error);
        return false;
    }
    // Only after a successful write does the baseline move and the recovery copy go away, so a
    // failed save still counts as unregistered work.
    registered_ = data_;
    if (recovery_)
        recovery_->discard();
    CurrentOrderFile = path;
    ed_.StatusBarFNameSet(path);
    // Only the file name is stored; the previous-work choice looks it up in the data folder.
    LastFileSetting.write(FileNamePart(path));
    skipped_.clear();
    changed();
    return true;
}

// Returns true when there is nothing to ask about or the user declines, and false only when a
// chosen save is cancelled or fails. OrdaCountMax stores the grid first, so the comparison with
// registered_ sees current edits.
bool OrderRules::RegisterBeforeRestart()
{
    if (!ed_.isActivated())
        return true;
    if (OrdaCountMax() == 0)
        return true;
    if (data_.PartnerRows == registered_.PartnerRows && data_.PartnerMemos == registered_.PartnerMemos)
        return true;
    if (!ConfirmBox(RegisterTitle, u"発注表を登録しますか。？"_s, true))
        return true;
    return OrdaSave_Call();
}

void OrderRules::NewMakeBtnClick()
{
    // The work-mode question follows whether or not the sheet was registered.
    OrdaSave_Check();
    PselCmd_Call_Call();
}

// A use date applies to its own row and to the following rows until the next date. Rows before the
// first date count as inside, and an unreadable date (read as 0) puts its rows outside. Each line
// keeps number, date, name, total and unit.
QStringList OrderRules::StockLines(const QStringList& rows, DateValue from, DateValue to)
{
    QStringList lines;
    bool inside = true;
    for (const QString& row : rows) {
        const QStringList cells = RowCells(row);
        const QString text = TrimBlanks(cells.at(OrderField::UseDate));
        if (!text.isEmpty()) {
            const DateValue d = readUseDate(text);
            inside = d >= 1 && from <= d && d <= to;
        }
        if (inside)
            lines << ListToCommaText({cells.at(OrderField::No), cells.at(OrderField::UseDate), cells.at(OrderField::Name),
                                      cells.at(OrderField::Total), cells.at(OrderField::Unit)});
    }
    return lines;
}

void OrderRules::ZaikoSetBtnClick(const StockUpdate& update)
{
    if (!update)
        return;
    OrdaBunruiTv_Pushu();
    const OrderDateSpan span = GetStDay();
    DateValue from = span.earliest, to = span.latest;
    // from 0 to 1e9 lets every row through StockLines.
    if (span.datedRows == 0) {
        // No use date at all: every row is taken, there is no period to choose.
        from = 0;
        to = 1e9;
    } else if (std::round(span.latest - span.earliest) <= 30) {
        if (!PeriodAsk(from, to, true)) {
            reportBadDates();
            return;
        }
    }
    QStringList lines = StockLines(span.rows, std::floor(from), std::floor(to));
    reportBadDates();
    if (!update(u"　発注量を在庫に加算します。在庫に加算しないﾃﾞ-ﾀは削除！"_s, lines, 2))
        return;
    // Writes the lines as returned by the update step, which may have removed some of them.
    const StockWriteResult written = RowsToMasterStockUndoable(2, lines, OrderCaption());
    if (!written.error.isEmpty())
        ErrorBox(OrderCaption(), written.error);
}

// Prints the shown partner. The title and phone lines come from showPartnerFields, so the partner
// must be shown first. Orientation 0 takes the portrait rows per page, and any other value takes
// the landscape ones.
OrderFormPrint OrderRules::HatuchuuPrn()
{
    const int n = LastUsedRow(grid());
    OrderFormPrint job;
    // Printed rows include row 0 up to the last used row.
    job.rows = n + 1;
    job.orientation = ed_.printOrientation();
    for (int c = 0; c < OrderColumns; ++c)
        job.columns << c;
    const TPrintRows& perPage = TanaBase.PrintRows[2];
    job.rowsPerPage = job.orientation == 0 ? perPage.Portrait : perPage.Landscape;
    job.title = u"%1    %2  様"_s.arg(title_, partnerName_);
    job.subtitle = u"Tel %1  Fax %2"_s.arg(partnerTel_, partnerFax_);
    job.dateLine = u"発注日 %1"_s.arg(orderDate_.toString(u"yyyy/MM/dd"_s));
    job.organisation = u"%1 / %2   (Tel %3  Fax %4 )"_s.arg(TanaBase.Company.Name, TanaBase.Department.Name,
                                                              TanaBase.Department.Tel, TanaBase.Department.Fax);
    return job;
}

void OrderRules::DenPrin1Click(const PrintSetup& setup, const TablePrint& print)
{
    PrintShownNode(ed_, setup, [&] {
        if (print)
            print(HatuchuuPrn());
    });
}

// Lists every partner with its row count. Partners with rows are preselected with '1' in marks,
// and the string ends with one extra '0'. The grid is stored first, so the counts include unstored
// edits. Each partner marked '1' after the selection is shown and printed in turn, without storing
// the grid between partners, since nothing edits it during printing. The last printed partner
// stays shown.
void OrderRules::DenPrin2Click(const SelectTables& select, const PrintSetup& setup, const TablePrint& print,
                               const PrintDocument& document)
{
    if (!select || !setup)
        return;
    OrdaBunruiTv_Pushu();
    const QStringList names = OrderPartnerNames();
    QStringList items;
    QList<int> counts;
    QString marks;
    for (int i = 0; i < names.size(); ++i) {
        const int count = i < data_.PartnerRows.size() ? int(data_.PartnerRows.at(i).size()) : 0;
        items << names.at(i);
        counts << count;
        marks += count > 0 ? u'1' : u'0';
    }
    marks += u'0';
    if (!select(u"印刷する表の選択"_s, items, counts, marks))
        return;
    int orientation = ed_.printOrientation();
    if (!setup(orientation))
        return;
    ed_.setPrintOrientation(orientation);
    const auto body = [&] {
        for (int i = 0; i < names.size(); ++i)
            if (marks.mid(i, 1) == u"1"_s) {
                OrdaBunruiTvNew(i);
                if (print)
                    print(HatuchuuPrn());
            }
    };
    if (document)
        document(body);
    else
        body();
    ed_.BunruiCountMArkSetAll();
}

void OrderRules::FormDestroy()
{
    // Written only here, so a change of manager is kept only when the form is destroyed normally.
    ManagerSetting.write(manager_);
    // The program ends: what was not registered can be brought back at the next start.
    if (recovery_)
        recovery_->flush();
}

// Creates the recovery keeper with two callbacks: one decides whether there is unregistered work,
// the other supplies the content to write. The keeper watches the grid, and memo edits are
// reported to it as well. A write failure only shows an error box.
void OrderRules::keepRecovery()
{
    recovery_ = std::make_unique<RecoveryKeeper>(
        OrderRecoveryFile(), [this] { return hasUnregisteredWork(); },
        [this](QString* error) { return recoveryContent(error); });
    recovery_->watch(&grid());
    // The partner's memo is part of the work too.
    ed_.MemoChanged = [keeper = recovery_.get()] { keeper->noteChange(); };
    recovery_->OnWriteFailed = [](const QString& error) {
        ErrorBox(OrderCaption(), error, u"作業内容を控えのファイルに書けません。"_s);
    };
}

// Builds a copy of data_ with the shown partner's grid rows and memo as they stand, leaving data_
// and the grid untouched, so the recovery keeper can call it at any time without moving edits
// between lists.
OrderSheetData OrderRules::dataAsItStands()
{
    OrderSheetData d = data_;
    if (shown_ >= 0 && ed_.isActivated()) {
        if (d.PartnerRows.size() <= shown_) {
            d.PartnerRows.resize(shown_ + 1);
            d.PartnerMemos.resize(shown_ + 1);
        }
        d.PartnerRows[shown_] = GridCommaRowsAsTheyStand(grid());
        d.PartnerMemos[shown_] = ed_.memoLines();
    }
    return d;
}

bool OrderRules::hasUnregisteredWork()
{
    // A recovery not yet applied counts as unregistered work, so it is kept until applyRecovery
    // takes it.
    if (pendingRecovery_)
        return true;
    if (!ed_.isActivated())
        return false;
    const OrderSheetData d = dataAsItStands();
    if (d.rowCount() == 0)
        return false;
    return d.PartnerRows != registered_.PartnerRows || d.PartnerMemos != registered_.PartnerMemos;
}

SheetRecovery OrderRules::recoveryContent(QString* error)
{
    // A pending recovery is written back as it was read, not replaced by the empty sheet on
    // screen.
    if (pendingRecovery_)
        return *pendingRecovery_;
    SheetRecovery work;
    work.sheet = OrderRecoverySheet();
    work.file = FileNamePart(CurrentOrderFile);
    QString refused;
    // The order file's own lines, so that the same reader brings them back.
    work.rows = OrderFileLines(OrderPartnerNames(), dataAsItStands(), &refused);
    if (error)
        *error = refused;
    return work;
}

bool OrderRules::applyRecovery()
{
    if (!pendingRecovery_)
        return false;
    // Takes the pending recovery and clears it, so it is applied at most once, even when parsing
    // fails.
    const SheetRecovery work = *std::exchange(pendingRecovery_, std::nullopt);
    // The header lines read as the blank lines an order file may begin with, so that the lines
    // named in a message are the recovery file's own.
    QStringList lines(work.firstRowLine - 1, QString());
    lines << work.rows;
    OrderSheetData d;
    const OrderLoadResult r = ParseOrderLines(OrderRecoveryFile(), lines, OrderPartnerNames(), d);
    if (!r.ok()) {
        // Read once at start already, so hardly ever; the work-mode question follows.
        ErrorBox(OrderCaption(), r.error);
        return false;
    }
    data_ = d;
    // Brought back, not registered.
    registered_ = OrderSheetData{};
    rowMemory_ = QList<int>(data_.PartnerRows.size(), 0);
    // The file name stored with the recovery becomes the current file in the data folder.
    CurrentOrderFile = DataPath(work.file);
    skipped_ = r.skipped;
    skippedFile_ = OrderRecoveryFile();
    OrdaBunruiTvNew_FirstCall(r.first);
    return true;
}

// Reads the recovery file and then parses its rows exactly as applyRecovery will. On a parse error
// the result carries the message and line number, and its content is cleared.
RecoveryReadResult ReadOrderRecovery(const QString& path)
{
    RecoveryReadResult r = ReadRecoveryFile(path, OrderRecoverySheet());
    if (!r.ok())
        return r;
    QStringList lines(r.content.firstRowLine - 1, QString());
    lines << r.content.rows;
    OrderSheetData d;
    const OrderLoadResult parsed = ParseOrderLines(path, lines, OrderPartnerNames(), d);
    if (!parsed.ok()) {
        r.error = parsed.error;
        r.badLine = parsed.line;
        r.content = {};
    }
    return r;
}
