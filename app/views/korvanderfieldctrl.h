// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TKorvanderDB;
class TAutoHeightPanel;
class TKorvanderDBEventInfo;
class TNotifyLink;

enum TFieldType { ftCombo, ftEdit };

// One album field: a caption under a text box or a drop-down list of choices. The library
// says for FieldIndex what the caption is and whether it is a choice field; a field without
// a caption (a user field switched off) hides the control.
class TKorvanderFieldCtrl : public QWidget {
    Q_OBJECT
public:
    explicit TKorvanderFieldCtrl(QWidget* parent = nullptr);
    ~TKorvanderFieldCtrl() override;

    TKorvanderDB* DataSource() const { return FDataSource; }
    // Binds the link, looks up the two field exports (EMissingMethod when one is missing)
    // and reads the field's definition.
    void SetDataSource(TKorvanderDB* db);

    QString LabelText() const { return FLabelText; }
    void SetLabelText(const QString& text);
    TFieldType FieldType() const { return FFieldType; }
    void SetFieldType(TFieldType type);
    qint16 FieldIndex() const { return FFieldIndex; }
    void SetFieldIndex(qint16 index) { FFieldIndex = index; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    QFont LabelFont() const;
    void SetLabelFont(const QFont& font);
    QFont ControlFont() const;
    void SetControlFont(const QFont& font);

    QString Text() const;
    void SetText(const QString& text);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The chosen item's text, empty for none.
    QString ItemText() const;

    // Drops trailing blanks and tabs from the text box.
    void TrimText();
    virtual void RefreshDefinition();
    virtual void LoadValue();

    // When set, a press on the text box while browsing drags the current album.
    bool DragsCurrentAlbum() const { return FDragsCurrentAlbum; }
    void SetDragsCurrentAlbum(bool on) { FDragsCurrentAlbum = on; }

    // The main window's seven field controls (field numbers 0 to 6) at their places on
    // panel, read-only, bound to db; the panel's height follows their visibility and the
    // title control drags the current album.
    static QList<TKorvanderFieldCtrl*> CreateAlbumFields(TAutoHeightPanel* panel, TKorvanderDB* db);

    QWidget* ActiveControl() const;
    QLabel* Label() const { return FLabel; }
    QComboBox* ChoiceList() const { return FCombo; }
    QLineEdit* TextBox() const { return FEdit; }

Q_SIGNALS:
    // The field's change event: the user changed the active control's value (changes of the
    // hidden control, and values loaded from the album, do not count).
    void Changed();
    // RefreshDefinition showed or hid the control.
    void VisibilityChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TFieldGroup;
    // Which field the control shows: 1 to 4 for the user fields (choice 1, choice 2,
    // text 1, text 2), 100 + FieldIndex for title, artist and medium, 0 for none.
    int ShownField() const;
    void HandleEvent(TKorvanderDBEventInfo* info);
    void FieldsChanged();
    void FitHeight();
    void LayoutChildren();
    void SetShown(bool shown);
    void ApplyColours();

    using TFieldInfoFn = void (*)(qint16, char*, qint16, qint16*);
    using TChoiceItemFn = void (*)(qint16, qint16, char*, qint16);

    TKorvanderDB* FDataSource = nullptr;
    TNotifyLink* FLink;
    TFieldInfoFn FGetFieldInfo = nullptr;
    TChoiceItemFn FGetChoiceItem = nullptr;
    QLabel* FLabel;
    QComboBox* FCombo;
    QLineEdit* FEdit;
    QString FLabelText;
    TFieldType FFieldType = ftEdit;
    qint16 FFieldIndex = 0;
    bool FReadOnly = false;
    bool FLoading = false;
    bool FDragsCurrentAlbum = false;
    bool FDragPending = false;
    QPoint FPressPos;
    // The field shown since the last RefreshDefinition.
    int FShownField = 0;
    // The controls made together by CreateAlbumFields, which hand typed values on among
    // themselves when a change of definitions moves a field to another control.
    std::shared_ptr<TFieldGroup> FGroup;
};
