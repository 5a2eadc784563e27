#pragma once
// The item master screen's rules without widgets: activation and loading, registering, rereading,
// closing and the print choices, on the sheet editor of the screen's frame. TVtMasF is the face
// that shows them; the scenario tests drive this class with a bare grid and tree.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class SheetEditor;
class TreeModel;

// One table print of the master as the print engine receives it.
struct MasterTablePrint {
    int rows = 0;              // grid rows to print, the heading row included
    int orientation = 0;       // 0 portrait, 1 landscape
    int rowsPerPage = 0;
    QString title;
    QString subtitle;
    QStringList footers;       // three texts
    bool operator==(const MasterTablePrint&) const = default;
};

// The screen's window title, also the title of its messages and prints.
QString MasterScreenCaption();

class MasterScreenRules {
public:
    // The print dialog: orientation in and out, false when cancelled.
    using PrintSetup = std::function<bool(int& orientation)>;
    // The table choice: title, the tree's items below the root, their subtree counts and the marks
    // ("0"/"1" per item) in and out; false when cancelled.
    using SelectTables = std::function<bool(const QString& title, const QStringList& items,
                                            const QList<int>& counts, QString& marks)>;
    using TablePrint = std::function<void(const MasterTablePrint&)>;
    // The stock summary report over a tree, the rows, the row kind and two texts.
    using StockReport = std::function<void(TreeModel&, const QStringList&, int, const QString&, const QString&)>;

    enum class Registered { Yes, Declined, NotWritten };

    explicit MasterScreenRules(SheetEditor& editor);
    ~MasterScreenRules();
    MasterScreenRules(const MasterScreenRules&) = delete;
    MasterScreenRules& operator=(const MasterScreenRules&) = delete;

    // One opening of the screen. The first (or the first after a stock operation rewrote the master
    // file) runs setUpFace, which activates the frame and fills what the face shows, then loads the
    // master; later ones keep the rows. Either way the root is shown with fresh counts.
    void activate(const std::function<void()>& setUpFace);
    // Reads the master file into the frame; a file that cannot be read keeps the rows held (with
    // none, the grid shows its blank rows) and is reported.
    void loadMaster();
    // The whole master as it stands on screen, grouped by category in tree order (the root is shown
    // afterwards).
    QStringList masterRows();

    // "登録": refuses over an unread file unless the user starts it anew, asks, and on OK writes
    // every row to the master file. NotWritten (the screen stays open) when it could not be done.
    Registered registerMaster();
    // "再Read": asks, then reads the master file again, dropping what was not registered.
    void reread();
    // Every way out: the rows on screen become the master list in memory (once the frame was set up).
    void close();
    // Whether the master list holds rows this screen handed over that the master file does not
    // hold (closed without registering after a change).
    bool hasUnregisteredRows() const;
    // Before the program ends (or restarts): rows handed over unregistered ask the registration
    // question. False only when the user wanted to register and it could not be done.
    bool RegisterBeforeQuit();

    // What a table print hands to the print engine for the table shown.
    MasterTablePrint tablePrintJob();
    // Prints the table shown after the orientation question.
    void printShown(const PrintSetup& setup, const TablePrint& print);
    // The category choice (remembered as the print choice), the orientation, then one print per
    // chosen node; the root is shown again afterwards.
    void printChosen(const SelectTables& select, const PrintSetup& setup, const TablePrint& print);
    // The stock report over the whole master.
    void stockReport(const StockReport& report);

private:
    SheetEditor& ed_;
    bool handedOver_ = false;  // a registration made the rows shown the master list
    bool gridChanged_ = false; // the grid changed since
    // The whole master as loaded or registered last, as the screen hands it over.
    QStringList registeredRows_;
    QList<QMetaObject::Connection> watches_;
};
