/*
 * Builds the restore dialog from a RestoreBackup question and turns its result into an Answer. The
 * question's lines fill the file list, and extra "rows" holds one list of row maps per file in the
 * same order. Choosing a file rebuilds the version list from that file's rows, and each item
 * carries its backup path under Qt::UserRole. chosenPath reads that path from the current version
 * item. It decides both whether the restore button is enabled and whether the dialog may be
 * accepted.
 */
#include "history/RestoreDialog.h"

#include "controls/CuteButton.h"
#include "dialogs/RealDriver.h"
#include "history/RestoreRules.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TRestoreF::TRestoreF(const Question& q, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreF"));
    setWindowTitle(q.title);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE1, 0xF0, 0xFF));
    setPalette(pal);
    setAutoFillBackground(true);
    // Kept so that showFile can rebuild the version list each time the chosen file changes; its
    // index matches q.lines.
    rows_ = q.extra.value(QStringLiteral("rows")).toList();

    auto* outer = new QVBoxLayout(this);
    auto* lead = new QLabel(QStringLiteral(u"登録のたびに、それまでの内容を控えとして残しています。"
                                           u"ファイルと控えを選んで「元に戻す」をクリックします。"),
                            this);
    lead->setWordWrap(true);
    outer->addWidget(lead);

    auto* lists = new QHBoxLayout;
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->addItems(q.lines);
    FileList->setMaximumWidth(170);
    lists->addWidget(FileList);
    VersionList = new QTreeWidget(this);
    VersionList->setObjectName(QStringLiteral("VersionList"));
    VersionList->setRootIsDecorated(false);
    VersionList->setAlternatingRowColors(true);
    VersionList->setHeaderLabels(q.extra.value(QStringLiteral("captions")).toStringList());
    VersionList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lists->addWidget(VersionList, 1);
    outer->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new TCuteButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(90, 30);
        b->setHotColor(CuteHotColor(), true);
        buttons->addWidget(b);
        return b;
    };
    // The button texts come from the question, with the built-in texts used when fewer are given.
    RestoreBtn = button("RestoreBtn", q.buttons.value(0, QStringLiteral(u"元に戻す")));
    CloseBtn = button("CloseBtn", q.buttons.value(1, QStringLiteral(u"閉じる")));
    outer->addLayout(buttons);
    // The dialog is accepted only while a version with a path is current, even if the click
    // arrives while the button is enabled.
    connect(RestoreBtn, &QAbstractButton::clicked, this, [this] {
        if (!chosenPath().isEmpty())
            done(QDialog::Accepted);
    });
    connect(CloseBtn, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(FileList, &QListWidget::currentRowChanged, this, [this](int row) { showFile(row); });
    connect(VersionList, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    // A double click goes through the button, so it does nothing while the button is disabled.
    connect(VersionList, &QTreeWidget::itemDoubleClicked, this, [this] { RestoreBtn->click(); });

    resize(640, 360);
    // Connected before this, so selecting row 0 fires currentRowChanged and fills the versions of
    // the first file.
    if (FileList->count() > 0)
        FileList->setCurrentRow(0);
    // With no files the version list stays empty, and this leaves the restore button disabled.
    updateButtons();
}

void TRestoreF::showFile(int index)
{
    VersionList->clear();
    // An index with no rows entry, such as -1 when the list loses its current row, yields an empty
    // list.
    const QVariantList rows = rows_.value(index).toList();
    for (const QVariant& v : rows) {
        const QVariantMap row = v.toMap();
        auto* item = new QTreeWidgetItem(VersionList, row.value(QStringLiteral("columns")).toStringList());
        item->setData(0, Qt::UserRole, row.value(QStringLiteral("path")));
        // Columns 1 and 2 hold the size and the count, so they are right aligned.
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row becomes current, which also fires updateButtons through currentItemChanged.
    if (VersionList->topLevelItemCount() > 0)
        VersionList->setCurrentItem(VersionList->topLevelItem(0));
    updateButtons();
}

QString TRestoreF::chosenPath() const
{
    const QTreeWidgetItem* item = VersionList->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TRestoreF::updateButtons()
{
    RestoreBtn->setEnabled(!chosenPath().isEmpty());
}

Answer RunRestoreDialog(const Question& q)
{
    TRestoreF dialog(q, q.parent);
    Answer a;
    // Only an accepted dialog gives button 0 with the path; closing the window also gives button
    // 1.
    if (dialog.exec() == QDialog::Accepted) {
        a.button = 0;
        a.text = dialog.chosenPath();
    } else {
        a.button = 1;
    }
    return a;
}

void RegisterHistoryDialogs(RealDriver& driver)
{
    // This replaces any earlier handler of the RestoreBackup kind.
    driver.RegisterDialog(Kind::RestoreBackup, RunRestoreDialog);
}
