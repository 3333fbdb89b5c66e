// SPDX-License-Identifier: GPL-3.0-or-later
#include "databasefielddlg.h"

#include "dialogs.h"
#include "korvanderdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {
// Lets the user edit two text fields and two multiple choice fields held by a data source. Each
// showing made by the program copies them into four groups of controls, and a change in a group
// only sets that group's modified flag. OKClick writes the flagged groups back, while CancelClick
// reloads the stored values. Filling a name box from code raises the same textChanged signal as
// typing does, so the load and store methods clear the flag as their last step. Loading and
// storing do nothing until a data source has been set.
constexpr int ChoiceRows = 10;
}

TDatabaseFieldDlg::TDatabaseFieldDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Database Fields"));
    setModal(false);
    setFixedSize(490, 303);
    TDialogs::MakeFixedSize(this);
    // The font has to be set before the groups are made, because MakeGroup works out the row
    // height of the choice grids from font().
    QFont f = font();
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);

    MakeGroup(tr("Text Field 1"), QRect(8, 8, 185, 89), &TF1Enabled, &TF1Name, QPoint(64, 52), nullptr);
    MakeGroup(tr("Text Field 2"), QRect(200, 8, 185, 89), &TF2Enabled, &TF2Name, QPoint(64, 52), nullptr);
    MakeGroup(tr("Multiple Choice Field 1"), QRect(8, 112, 185, 177), &CF1Enabled, &CF1Name, QPoint(65, 48),
              &CF1Choices);
    MakeGroup(tr("Multiple Choice Field 2"), QRect(200, 112, 185, 177), &CF2Enabled, &CF2Name, QPoint(65, 48),
              &CF2Choices);
    // The three lists run in parallel: entry i of each must belong to the same group. For i = 2
    // the controls are named "CF1Enabled" and "CF1Name".
    const char* const names[] = {"TF1", "TF2", "CF1", "CF2"};
    const QList<QCheckBox*> switches = {TF1Enabled, TF2Enabled, CF1Enabled, CF2Enabled};
    const QList<QLineEdit*> boxes = {TF1Name, TF2Name, CF1Name, CF2Name};
    for (int i = 0; i < 4; ++i) {
        switches[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("Enabled"));
        boxes[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("Name"));
    }
    CF1Choices->setObjectName(QStringLiteral("CF1Choices"));
    CF2Choices->setObjectName(QStringLiteral("CF2Choices"));

    OK = new QPushButton(tr("OK"), this);
    Cancel = new QPushButton(tr("Cancel"), this);
    Help = new QPushButton(tr("&Help"), this);
    OK->setObjectName(QStringLiteral("OK"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Help->setObjectName(QStringLiteral("Help"));
    OK->setGeometry(398, 15, 77, 27);
    Cancel->setGeometry(398, 55, 77, 27);
    Help->setGeometry(398, 95, 77, 27);
    OK->setDefault(true);

    // Makes a slot that sets one flag through its address. The flags are members and the
    // connections have the dialog as context, so no slot outlives its flag. The check boxes use
    // clicked, which setChecked does not raise, but textChanged also fires when code alters a
    // name.
    auto mark = [](bool* flag) { return [flag]() { *flag = true; }; };
    connect(TF1Enabled, &QCheckBox::clicked, this, mark(&TF1Modified));
    connect(TF1Name, &QLineEdit::textChanged, this, mark(&TF1Modified));
    connect(TF2Enabled, &QCheckBox::clicked, this, mark(&TF2Modified));
    connect(TF2Name, &QLineEdit::textChanged, this, mark(&TF2Modified));
    connect(CF1Enabled, &QCheckBox::clicked, this, mark(&CF1Modified));
    connect(CF1Name, &QLineEdit::textChanged, this, mark(&CF1Modified));
    connect(CF1Choices, &QTableWidget::itemChanged, this, mark(&CF1Modified));
    connect(CF2Enabled, &QCheckBox::clicked, this, mark(&CF2Modified));
    connect(CF2Name, &QLineEdit::textChanged, this, mark(&CF2Modified));
    connect(CF2Choices, &QTableWidget::itemChanged, this, mark(&CF2Modified));
    connect(OK, &QPushButton::clicked, this, &TDatabaseFieldDlg::OKClick);
    connect(Cancel, &QPushButton::clicked, this, &TDatabaseFieldDlg::CancelClick);
    connect(Help, &QPushButton::clicked, this, [this]() { Q_EMIT HelpRequested(70); });
    // Centres the dialog in the screen area left free by task bars. With a free area of 1920 by
    // 1040 at the origin, the centre (959, 519) less the dialog's own (244, 151) puts the top left
    // corner at (715, 368).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Builds one group and hands its controls back through the pointers. The dialog owns the group and
// the group owns the controls, so callers must not delete them. A null choices makes a group
// without a grid, as the text fields need.
QGroupBox* TDatabaseFieldDlg::MakeGroup(const QString& caption, const QRect& geometry, QCheckBox** enabled,
                                        QLineEdit** name, const QPoint& namePos, QTableWidget** choices)
{
    auto* group = new QGroupBox(caption, this);
    group->setGeometry(geometry);
    *enabled = new QCheckBox(tr("Enabled"), group);
    (*enabled)->move(16, 24);
    auto* label = new QLabel(tr("Name:"), group);
    *name = new QLineEdit(group);
    // Four groups hold the same "Enabled" and "Name:"; the group says which field they set.
    (*enabled)->setAccessibleDescription(caption);
    (*name)->setAccessibleName(tr("Name"));
    (*name)->setAccessibleDescription(caption);
    (*name)->setGeometry(namePos.x(), namePos.y(), 105, 20);
    (*name)->setMaxLength(20);
    label->move(16, namePos.y() + 2);
    label->setBuddy(*name);
    if (choices) {
        auto* grid = new QTableWidget(ChoiceRows, 1, group);
        grid->setGeometry(8, 80, 160, 88);
        grid->setAccessibleName(tr("Choices"));
        grid->setAccessibleDescription(caption);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setShowGrid(true);
        grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // One column across the grid beside its scroll bar; rows one and a half lines high.
        const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        // What remains of the width beside the scroll bar and inside the frame: with a 16 pixel
        // bar and a 1 pixel frame, 160 - 16 - 1 - 2 = 141. The horizontal bar is switched off, so
        // a wider column could not be scrolled into view.
        grid->setColumnWidth(0, grid->width() - scroll - 1 - 2 * grid->frameWidth());
        // The font is set in points, so its pixel size comes from QFontInfo. Integer division
        // rounds down: 11 pixels give rows of 16.
        const int rowHeight = QFontInfo(font()).pixelSize() * 3 / 2;
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        // As many whole rows as the space under the name holds: no row is cut at the bottom.
        const int frame = 2 * grid->frameWidth();
        // The 88 is the grid height set above and must change along with it. With a frame of 2 and
        // rows of 16, (88 - 2) / 16 gives 5 rows and a final height of 82. At least one row is
        // kept even if the font is very large.
        const int rows = std::max(1, (88 - frame) / rowHeight);
        grid->resize(grid->width(), rows * rowHeight + frame);
        *choices = grid;
    }
    return group;
}

void TDatabaseFieldDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from its icon shows again too; that is no new showing.
    if (!event->spontaneous())
        LoadFields();
}

QString TDatabaseFieldDlg::CellText(QTableWidget* grid, int row)
{
    // A cell that never received an item has a null one and counts as empty.
    const QTableWidgetItem* item = grid->item(row, 0);
    return item ? item->text() : QString();
}

void TDatabaseFieldDlg::LoadText(int n, QCheckBox* enabled, QLineEdit* name, bool* modified)
{
    bool inUse = false;
    const QString label = FDataSource->GetUserTextFieldInfo(static_cast<qint16>(n), &inUse);
    name->setText(label);
    enabled->setChecked(inUse);
    // A field not in use shows no name, even if the data source returned a label for it.
    if (!inUse)
        name->clear();
    *modified = false;
}

// A choice field has no stored switch of its own: it counts as enabled when it has a label and at
// least one item. Otherwise the box is unchecked and both name and choices are shown empty.
void TDatabaseFieldDlg::LoadChoice(int n, QCheckBox* enabled, QLineEdit* name, QTableWidget* grid, bool* modified)
{
    qint16 count = 0;
    const QString label = FDataSource->GetUserChoiceFieldInfo(static_cast<qint16>(n), &count);
    name->setText(label);
    if (label.isEmpty())
        count = 0;
    // Keeps the count within the grid's rows, so 12 becomes 10 and a negative count becomes 0.
    count = std::clamp<qint16>(count, 0, ChoiceRows);
    // Fills all the rows, those past count with empty text, so that nothing from an earlier load
    // stays behind. The grid takes ownership of each new item and deletes the one it replaces.
    for (int r = 0; r < ChoiceRows; ++r) {
        const QString text = r < count ? FDataSource->GetUserChoiceFieldItem(static_cast<qint16>(n), static_cast<qint16>(r))
                                       : QString();
        grid->setItem(r, 0, new QTableWidgetItem(text));
    }
    enabled->setChecked(count > 0);
    if (count == 0)
        name->clear();
    *modified = false;
}

void TDatabaseFieldDlg::LoadFields()
{
    if (!FDataSource)
        return;
    LoadText(1, TF1Enabled, TF1Name, &TF1Modified);
    LoadText(2, TF2Enabled, TF2Name, &TF2Modified);
    LoadChoice(1, CF1Enabled, CF1Name, CF1Choices, &CF1Modified);
    LoadChoice(2, CF2Enabled, CF2Name, CF2Choices, &CF2Modified);
}

void TDatabaseFieldDlg::StoreText(int n, QCheckBox* enabled, QLineEdit* name, bool* modified)
{
    if (!*modified)
        return;
    // Brings name and switch into line before writing: an unchecked box drops the name, and an
    // empty name unchecks the box. What gets stored is either a name with true or an empty name
    // with false.
    if (!enabled->isChecked())
        name->clear();
    if (name->text().isEmpty())
        enabled->setChecked(false);
    FDataSource->SetUserTextFieldInfo(static_cast<qint16>(n), name->text(), enabled->isChecked());
    *modified = false;
}

void TDatabaseFieldDlg::StoreChoice(int n, QCheckBox* enabled, QLineEdit* name, QTableWidget* grid, bool* modified)
{
    if (!*modified)
        return;
    qint16 count = 0;
    QString current;
    if (name->text().isEmpty())
        enabled->setChecked(false);
    // Writes every row, empty ones too, so that old items in the data source are overwritten. With
    // the box unchecked, current stays empty and count stays 0, which blanks the whole field.
    // Choices are cut to 14 characters.
    for (int r = 0; r < ChoiceRows; ++r) {
        if (enabled->isChecked()) {
            current = CellText(grid, r).left(14);
            if (!current.isEmpty())
                ++count;
        }
        FDataSource->SetUserChoiceFieldItem(static_cast<qint16>(n), static_cast<qint16>(r), current);
    }
    // Without a single choice the name is dropped as well, matching LoadChoice, which treats a
    // count of 0 as a field not in use.
    if (count == 0)
        name->clear();
    FDataSource->SetUserChoiceFieldInfo(static_cast<qint16>(n), name->text(), count);
    *modified = false;
}

void TDatabaseFieldDlg::StoreFields()
{
    if (!FDataSource)
        return;
    StoreText(1, TF1Enabled, TF1Name, &TF1Modified);
    StoreText(2, TF2Enabled, TF2Name, &TF2Modified);
    StoreChoice(1, CF1Enabled, CF1Name, CF1Choices, &CF1Modified);
    StoreChoice(2, CF2Enabled, CF2Name, CF2Choices, &CF2Modified);
}

void TDatabaseFieldDlg::OKClick()
{
    StoreFields();
    hide();
}

void TDatabaseFieldDlg::CancelClick()
{
    // Reloading discards the edits and clears the flags at once. Otherwise a call of StoreFields
    // before the next showing would still write them.
    hide();
    LoadFields();
}
