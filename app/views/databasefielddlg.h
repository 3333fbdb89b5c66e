// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TKorvanderDB;

// Names, switches and choice lists of the four user-defined album fields. Modeless; every
// showing reloads the controls from the database, and OK writes back only the groups that
// were changed (each write tells the views through deFieldsChanged).
class TDatabaseFieldDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDatabaseFieldDlg(QWidget* parent = nullptr);

    TKorvanderDB* DataSource() const { return FDataSource; }
    void SetDataSource(TKorvanderDB* db) { FDataSource = db; }

    void LoadFields();
    void StoreFields();
    void OKClick();
    void CancelClick();

    QCheckBox* TF1Enabled;
    QLineEdit* TF1Name;
    QCheckBox* TF2Enabled;
    QLineEdit* TF2Name;
    QCheckBox* CF1Enabled;
    QLineEdit* CF1Name;
    QTableWidget* CF1Choices;
    QCheckBox* CF2Enabled;
    QLineEdit* CF2Name;
    QTableWidget* CF2Choices;
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Help;

    bool TF1Modified = false;
    bool TF2Modified = false;
    bool CF1Modified = false;
    bool CF2Modified = false;

Q_SIGNALS:
    // The Help button was pressed: the owner opens the dialog's help topic (context 70).
    void HelpRequested(int helpContext);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* MakeGroup(const QString& caption, const QRect& geometry, QCheckBox** enabled, QLineEdit** name,
                         const QPoint& namePos, QTableWidget** choices);
    void LoadText(int n, QCheckBox* enabled, QLineEdit* name, bool* modified);
    void LoadChoice(int n, QCheckBox* enabled, QLineEdit* name, QTableWidget* grid, bool* modified);
    void StoreText(int n, QCheckBox* enabled, QLineEdit* name, bool* modified);
    void StoreChoice(int n, QCheckBox* enabled, QLineEdit* name, QTableWidget* grid, bool* modified);
    static QString CellText(QTableWidget* grid, int row);

    TKorvanderDB* FDataSource = nullptr;
};
