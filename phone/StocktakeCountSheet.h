#pragma once
// The stocktake sheet as phones see it. A count is put in through the sheet's own Enter handling
// (StocktakeRules::EnterKey): on the grid for a row it shows, and for a row of a category the grid
// does not show on a one-row scratch sheet whose result replaces that row, with the hidden total
// moved by the change. Rows are found through an index that is rebuilt when the grid's rows or
// the rows behind it change shape, so answering a phone does not walk the whole sheet.
#include "phone/CountSheet.h"

#include <QHash>
#include <QObject>
#include <memory>

class GridModel;
class SheetEditor;
class StocktakeRules;
class TreeModel;

class StocktakeCountSheet : public QObject, public CountSheet {
    Q_OBJECT
public:
    StocktakeCountSheet(StocktakeRules& rules, SheetEditor& editor, QObject* parent = nullptr);
    ~StocktakeCountSheet() override;

    QList<CountCategory> categories() override;
    bool items(int node, QList<CountItem>& out) override;
    CountResult applyCount(const QString& id, const QString& count, CountItem* after) override;
    quint64 version() override;

Q_SIGNALS:
    // A phone's count went into the sheet (for the status line of the dialog).
    void countApplied(const QString& name, const QString& count);

private:
    struct Place {
        bool inGrid = false;  // a grid row, else an index into the editor's sheetRows()
        int index = 0;
        QString id, category, name;
    };
    void gridChanged();
    void ensureIndex();
    void buildIndex();
    bool stillHolds(const Place& p);
    QString lineAt(const Place& p);
    CountItem itemAt(const Place& p);
    const Place* find(const QString& id);
    void applyOnGrid(const Place& p, const QString& count);
    void applyHidden(const Place& p, const QString& count);

    StocktakeRules& rules_;
    SheetEditor& ed_;
    // The scratch sheet for rows the grid does not show.
    std::unique_ptr<GridModel> scratchGrid_;
    std::unique_ptr<TreeModel> scratchTree_;
    std::unique_ptr<SheetEditor> scratchEditor_;
    std::unique_ptr<StocktakeRules> scratchRules_;

    QList<Place> places_;                 // every named row, in sheet order
    QHash<QString, int> byId_;            // id → index into places_
    QHash<int, QList<int>> byPosition_;   // category position → indexes into places_
    bool dirty_ = true;
    // What the index was built from, beside the grid's own signals.
    int builtNode_ = -2;
    const void* builtRows_ = nullptr;
    qsizetype builtRowCount_ = -1;
    quint64 version_ = 1;
};
