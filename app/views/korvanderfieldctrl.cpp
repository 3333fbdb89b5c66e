// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderfieldctrl.h"

#include "autoheightpanel.h"
#include "choicelist.h"
#include "hint.h"
#include "korvanderdb.h"
#include "menukeys.h"
#include "notifylink.h"
#include "viewdrag.h"
#include "win1252.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QSet>

#include <cstdlib>

namespace {
// Shows album fields as captioned text boxes or drop-down lists, taking captions, kinds and
// choices from two library functions that are looked up when a data source is set. Database events
// arrive through the link in HandleEvent: RefreshDefinition reads what the field is, LoadValue
// then fills in the current album's value by field index, so the definition has to come first.
// Controls made together by CreateAlbumFields share one TFieldGroup, through which FieldsChanged
// hands typed values from one control to another. The text box also starts drags of the current
// album, by way of the event filter.
QString FromBuffer(const char* buffer)
{
    return TWin1252::ToQString(buffer);
}
// Guards against a library that never ends a choice list with an empty item.
constexpr int MaxChoiceItems = 1000;

// The library names its three fixed fields (title, artist, media) and the media in English;
// they are shown in the program's language. The user's own fields and choices are the user's
// words and are shown as they are, and so is any text of a library that names them otherwise.
constexpr int FixedFields = 3;
// The match is on the whole text, "&" included, so these must equal the library's captions letter
// for letter. The translated text carries its own access key.
const char* const FixedCaptions[] = {
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "&Album"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "A&rtist"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "&Media"),
};
// Translating these is harmless to the stored value, because LoadValue selects a choice by its
// index and not by its text.
const char* const MediaNames[] = {
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "CD"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "LP"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "Cassette"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "DAT"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "45"),
    QT_TRANSLATE_NOOP("TKorvanderFieldCtrl", "3\" CD"),
};
// The array is taken by reference so that its size N is known and the loop covers it whole. A text
// that matches no entry comes back unchanged.
template <std::size_t N>
QString LibraryText(const QString& text, const char* const (&known)[N])
{
    for (const char* k : known)
        if (text == QLatin1String(k))
            return QCoreApplication::translate("TKorvanderFieldCtrl", k);
    return text;
}

// A caption as it reads: without the "&" before its access key ("&&" is an "&").
QString WithoutAccessKey(const QString& caption)
{
    // "&Album" gives "Album" and "R&&B" gives "R&B": the first "&" is skipped and the character
    // after it is copied as it is, even when that is another "&". An "&" at the very end has
    // nothing to mark and is dropped.
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        else if (caption.at(i) == u'&')
            continue;
        text.append(caption.at(i));
    }
    return text;
}
}

// State shared by the controls of one window for the length of one change of definitions. The
// controls hold it by shared_ptr and it holds them only weakly, so it keeps no control alive.
struct TKorvanderFieldCtrl::TFieldGroup {
    // Text and list index are both kept, because the control that takes the value over uses the
    // one that fits its own type.
    struct TTyped {
        QString Text;
        int ItemIndex = -1;
    };
    QList<QPointer<TKorvanderFieldCtrl>> Members;
    // What each shown field held when the definitions changed, by ShownField.
    QHash<int, TTyped> Typed;
    // The members that have yet to handle the change at hand.
    QSet<TKorvanderFieldCtrl*> Waiting;
};

TKorvanderFieldCtrl::TKorvanderFieldCtrl(QWidget* parent)
    : QWidget(parent), FLink(new TNotifyLink(this)), FLabel(new QLabel(this)), FCombo(new TChoiceList(this)),
      FEdit(new QLineEdit(this))
{
    // Hidden until RefreshDefinition finds a caption for the field.
    hide();
    FCombo->setEditable(false);
    FLabel->setTextFormat(Qt::PlainText);
    FEdit->installEventFilter(this);
    GiveMenuKeysFirst(FEdit);
    GiveMenuKeysFirst(FCombo);
    // Both boxes exist all the time, so the type check keeps the inactive one from emitting
    // Changed. FLoading silences the active one while a list is refilled or a typed value is put
    // back.
    connect(FEdit, &QLineEdit::textChanged, this, [this]() {
        if (FFieldType == ftEdit && !FLoading)
            Q_EMIT Changed();
    });
    connect(FCombo, &QComboBox::currentIndexChanged, this, [this]() {
        if (FFieldType == ftCombo && !FLoading)
            Q_EMIT Changed();
    });
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { HandleEvent(info); };
    resize(144, 41);
    SetFieldType(ftEdit);
}

TKorvanderFieldCtrl::~TKorvanderFieldCtrl()
{
    // Waiting holds plain pointers. A control that dies before handling a change would leave a
    // dangling entry, the set would never become empty, and later changes would go on using the
    // old Typed values.
    if (FGroup)
        FGroup->Waiting.remove(this);
}

void TKorvanderFieldCtrl::SetDataSource(TKorvanderDB* db)
{
    FDataSource = db;
    FLink->SetDataSource(db);
    if (!db)
        return;
    // The cast checks nothing: the signatures in TFieldInfoFn and TChoiceItemFn must match the
    // exported functions exactly.
    FGetFieldInfo = reinterpret_cast<TFieldInfoFn>(db->ResolveEntryPoint("GETALBUMFIELDINFO"));
    FGetChoiceItem = reinterpret_cast<TChoiceItemFn>(db->ResolveEntryPoint("GETALBUMCHOICEFIELDITEM"));
    RefreshDefinition();
}

void TKorvanderFieldCtrl::HandleEvent(TKorvanderDBEventInfo* info)
{
    // A cleared or loaded database only renews the definition here; the value follows with
    // deAlbumChanged. Without a data source an editing event leaves the control read-only.
    switch (info->Event) {
    case deCleared:
    case deLoaded: RefreshDefinition(); break;
    case deFieldsChanged: FieldsChanged(); break;
    case deAlbumChanged: LoadValue(); break;
    case deEditingChanged: SetReadOnly(!(FDataSource && FDataSource->Editing())); break;
    default: break;
    }
}

int TKorvanderFieldCtrl::ShownField() const
{
    // The fixed fields start at 100 so that they can't collide with the user field numbers 1 to 4
    // as keys in Typed.
    if (FFieldIndex < 3)
        return 100 + FFieldIndex;
    if (!FDataSource)
        return 0;
    // The fields in use follow one another in this order (choice 1, choice 2, text 1, text 2).
    int d = FFieldIndex - 3;
    // d counts the used fields still to pass. With FieldIndex 4, choice 1 off, and choice 2 and
    // text 1 on, d starts at 1: choice 1 is skipped, choice 2 brings d to 0, and text 1 is
    // returned as 3.
    for (int field = 1; field <= 4; ++field) {
        bool inUse = false;
        if (field <= 2) {
            qint16 count = 0;
            FDataSource->GetUserChoiceFieldInfo(static_cast<qint16>(field), &count);
            inUse = count != 0;
        } else {
            FDataSource->GetUserTextFieldInfo(static_cast<qint16>(field - 2), &inUse);
        }
        if (inUse && d-- == 0)
            return field;
    }
    return 0;
}

void TKorvanderFieldCtrl::FieldsChanged()
{
    // The field dialog is modeless: while an album is edited, what was typed into a field
    // stays with that field, also when it is relabelled or moves to another control
    // because a field before it was switched on or off.
    const bool editing = FDataSource && FDataSource->Editing();
    if (FGroup) {
        // Each control hears of the change separately and in turn, so the first one must save the
        // typed values of the whole group before any refresh wipes them.
        TFieldGroup& g = *FGroup;
        if (g.Waiting.isEmpty()) {
            // The first of the group to hear of the change: nobody has refreshed yet.
            g.Typed.clear();
            for (const QPointer<TKorvanderFieldCtrl>& m : g.Members) {
                // A member bound to another database does not take part in this change, and
                // waiting for it would keep the set from emptying.
                if (!m || m->FDataSource != FDataSource)
                    continue;
                g.Waiting.insert(m);
                // isHidden tells whether the control itself was hidden, so a field also counts as
                // shown while its window is not on screen.
                if (editing && !m->isHidden() && m->FShownField != 0)
                    g.Typed.insert(m->FShownField, {m->FEdit->text(), m->FCombo->currentIndex()});
            }
        }
        // Once the last member has taken itself out, the set is empty again and the next change
        // starts with a fresh snapshot.
        g.Waiting.remove(this);
        RefreshDefinition();
        // FShownField is already the new one here. If controls 3 and 4 showed choice 1 and choice
        // 2 and choice 1 is switched off, control 3 now shows field 2 and picks up what control 4
        // held under that key.
        const auto typed = g.Typed.constFind(FShownField);
        if (editing && !isHidden() && typed != g.Typed.constEnd()) {
            FLoading = true;
            if (FFieldType == ftEdit)
                FEdit->setText(typed->Text);
            else
                FCombo->setCurrentIndex(typed->ItemIndex < FCombo->count() ? typed->ItemIndex : -1);
            FLoading = false;
        } else {
            LoadValue();
        }
        // While editing, a list must not stay without a choice. This runs after FLoading is
        // cleared, so the fallback to the first item does emit Changed.
        if (editing && FFieldType == ftCombo && FCombo->currentIndex() == -1 && FCombo->count() > 0)
            FCombo->setCurrentIndex(0);
        return;
    }
    // A control without a group has nobody to hand values to. It keeps its own typed value only if
    // it stays visible with the same caption and type, and otherwise loads the album's value.
    const bool wasShown = !isHidden();
    const QString oldLabel = FLabelText;
    const TFieldType oldType = FFieldType;
    const QString typedText = FEdit->text();
    const int typedIndex = FCombo->currentIndex();
    RefreshDefinition();
    if (editing && wasShown && !isHidden() && FLabelText == oldLabel && FFieldType == oldType) {
        FLoading = true;
        FEdit->setText(typedText);
        FCombo->setCurrentIndex(typedIndex < FCombo->count() ? typedIndex : -1);
        FLoading = false;
    } else {
        LoadValue();
    }
    if (editing && FFieldType == ftCombo && FCombo->currentIndex() == -1 && FCombo->count() > 0)
        FCombo->setCurrentIndex(0);
}

void TKorvanderFieldCtrl::SetShown(bool shown)
{
    // The signal goes out only on a real change, since the panel recomputes its height on it.
    if (shown == !isHidden())
        return;
    setVisible(shown);
    Q_EMIT VisibilityChanged();
}

void TKorvanderFieldCtrl::RefreshDefinition()
{
    if (!FGetFieldInfo)
        return;
    // The buffer is zeroed and one byte longer than the length passed on, so the text stays
    // terminated even if the library fills all 255 characters.
    char buffer[256] = {};
    qint16 isChoice = 0;
    FGetFieldInfo(FFieldIndex, buffer, 255, &isChoice);
    const QString caption = FFieldIndex < FixedFields ? LibraryText(FromBuffer(buffer), FixedCaptions) : FromBuffer(buffer);
    // Set before the early return, so that a control without a caption counts as showing no field.
    FShownField = caption.isEmpty() ? 0 : ShownField();
    if (caption.isEmpty()) {
        SetShown(false);
        return;
    }
    SetShown(true);
    SetLabelText(caption);
    if (isChoice) {
        SetFieldType(ftCombo);
        // Clearing the list and adding its first item both move the current index, which would
        // otherwise be reported as a change by the user.
        FLoading = true;
        FCombo->clear();
        // The library gives no count: items are asked for by number until one comes back empty.
        for (int i = 0; i < MaxChoiceItems && FGetChoiceItem; ++i) {
            char item[256] = {};
            FGetChoiceItem(FFieldIndex, static_cast<qint16>(i), item, 255);
            const QString text = FFieldIndex < FixedFields ? LibraryText(FromBuffer(item), MediaNames) : FromBuffer(item);
            if (text.isEmpty())
                break;
            FCombo->addItem(text);
        }
        // Qt selects the first item added to an empty list; this takes that choice back until a
        // value is loaded.
        FCombo->setCurrentIndex(-1);
        FLoading = false;
    } else {
        SetFieldType(ftEdit);
    }
}

void TKorvanderFieldCtrl::LoadValue()
{
    TKorvanderAlbum* album = FDataSource ? FDataSource->CurrentAlbum() : nullptr;
    // With no current album both boxes are emptied, whichever is active.
    if (!album) {
        FEdit->clear();
        FCombo->setCurrentIndex(-1);
        return;
    }
    if (FFieldType == ftEdit) {
        FEdit->setText(album->GetFieldText(FFieldIndex));
        // setText leaves the cursor at the end, which scrolls a long title to its last words.
        FEdit->setCursorPosition(0);
    } else {
        const int index = album->GetFieldItemIndex(FFieldIndex);
        // A stored value that matches no choice leaves the list without one.
        FCombo->setCurrentIndex(index >= 0 && index < FCombo->count() ? index : -1);
    }
}

void TKorvanderFieldCtrl::SetLabelText(const QString& text)
{
    FLabelText = text.left(255);
    // Access keys through a buddy work only in plain text, and characters in a user's caption that
    // look like markup are shown as typed.
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setText(FLabelText);
    FLabel->setBuddy(ActiveControl());
    // A field is called by what it is; a list would otherwise be called by its choice.
    const QString name = WithoutAccessKey(FLabelText);
    FEdit->setAccessibleName(name);
    FCombo->setAccessibleName(name);
}

void TKorvanderFieldCtrl::SetFieldType(TFieldType type)
{
    FFieldType = type;
    if (type == ftEdit) {
        // The box not in use is disabled as well as hidden. The list is enabled only outside
        // read-only mode, while the text box stays enabled and relies on its own read-only state.
        FCombo->setEnabled(false);
        FCombo->hide();
        FEdit->setEnabled(true);
    } else {
        FEdit->setEnabled(false);
        FEdit->hide();
        FCombo->setEnabled(!FReadOnly);
    }
    QWidget* active = ActiveControl();
    active->show();
    setFocusProxy(active);
    FLabel->setBuddy(active);
    // The two kinds of box can differ in height, so the control is measured again after each
    // switch.
    FitHeight();
}

void TKorvanderFieldCtrl::SetReadOnly(bool readOnly)
{
    FEdit->setReadOnly(readOnly);
    // A combo box has no read-only state, so it is disabled instead.
    FCombo->setEnabled(!readOnly && FFieldType == ftCombo);
    // Must be set before ApplyColours, which reads it.
    FReadOnly = readOnly;
    ApplyColours();
    if (!readOnly && FCombo->currentIndex() == -1 && FCombo->count() > 0)
        FCombo->setCurrentIndex(0);
}

void TKorvanderFieldCtrl::ApplyColours()
{
    // Read-only boxes have the ground of buttons, taken from the theme now in use.
    QPalette pal = palette();
    // The colours start from this control's own palette, which is never altered here, so leaving
    // read-only mode brings the normal ground back.
    if (FReadOnly) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::Base, pal.color(group, QPalette::Button));
    }
    FEdit->setPalette(pal);
    FCombo->setPalette(pal);
}

void TKorvanderFieldCtrl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A theme changed while the window is open.
    if (event->type() == QEvent::PaletteChange)
        ApplyColours();
}

QFont TKorvanderFieldCtrl::LabelFont() const
{
    return FLabel->font();
}

void TKorvanderFieldCtrl::SetLabelFont(const QFont& font)
{
    FLabel->setFont(font);
    FitHeight();
}

QFont TKorvanderFieldCtrl::ControlFont() const
{
    return FEdit->font();
}

void TKorvanderFieldCtrl::SetControlFont(const QFont& font)
{
    FEdit->setFont(font);
    FCombo->setFont(font);
    FitHeight();
}

QString TKorvanderFieldCtrl::Text() const
{
    return FEdit->text();
}

void TKorvanderFieldCtrl::SetText(const QString& text)
{
    FEdit->setText(text);
}

QStringList TKorvanderFieldCtrl::Items() const
{
    QStringList items;
    for (int i = 0; i < FCombo->count(); ++i)
        items.append(FCombo->itemText(i));
    return items;
}

void TKorvanderFieldCtrl::SetItems(const QStringList& items)
{
    // Called with a list in use this can emit Changed, and Qt selects the first item added. A
    // caller that wants no choice has to call SetItemIndex(-1) afterwards.
    FCombo->clear();
    FCombo->addItems(items);
}

int TKorvanderFieldCtrl::ItemIndex() const
{
    return FCombo->currentIndex();
}

void TKorvanderFieldCtrl::SetItemIndex(int index)
{
    FCombo->setCurrentIndex(index);
}

QString TKorvanderFieldCtrl::ItemText() const
{
    return FCombo->currentIndex() >= 0 ? FCombo->currentText() : QString();
}

void TKorvanderFieldCtrl::TrimText()
{
    QString t = FEdit->text();
    qsizetype end = t.size();
    while (end > 0 && (t.at(end - 1) == u' ' || t.at(end - 1) == u'\t'))
        --end;
    // The text is set only if something was cut, because setText would move the cursor to the end.
    if (end != t.size())
        FEdit->setText(t.left(end));
}

QWidget* TKorvanderFieldCtrl::ActiveControl() const
{
    return FFieldType == ftEdit ? static_cast<QWidget*>(FEdit) : static_cast<QWidget*>(FCombo);
}

void TKorvanderFieldCtrl::FitHeight()
{
    const int labelHeight = FLabel->fontMetrics().height() + 2;
    const int controlHeight = ActiveControl()->sizeHint().height();
    // With a font height of 13 and a box 22 high the caption takes 15 and the whole 15 + 22 + 2 =
    // 39, which leaves a gap of 2 between box and caption.
    const int h = labelHeight + controlHeight + 2;
    if (h != height())
        resize(width(), h);
    // Needed even after resize: an unchanged height sends no resize event, and Qt holds the event
    // back while the widget is hidden.
    LayoutChildren();
}

void TKorvanderFieldCtrl::LayoutChildren()
{
    const int labelHeight = FLabel->fontMetrics().height() + 2;
    const int controlHeight = ActiveControl()->sizeHint().height();
    // Both boxes get the same place, so switching the type is only a matter of showing one and
    // hiding the other.
    FEdit->setGeometry(0, 0, width(), controlHeight);
    FCombo->setGeometry(0, 0, width(), controlHeight);
    FLabel->setGeometry(0, height() - labelHeight, width(), labelHeight);
}

void TKorvanderFieldCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren();
}

void TKorvanderFieldCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    ActiveControl()->setFocus();
}

bool TKorvanderFieldCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEdit && FDragsCurrentAlbum) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* me = static_cast<QMouseEvent*>(event);
            // A press only arms the drag. It still reaches the text box, so a plain click sets the
            // cursor as usual.
            FDragPending = me->button() == Qt::LeftButton && FDataSource && !FDataSource->Editing()
                           && FDataSource->CurrentAlbum();
            FPressPos = me->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && FDragPending) {
            const auto* me = static_cast<QMouseEvent*>(event);
            if ((me->buttons() & Qt::LeftButton)
                && (me->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
                FDragPending = false;
                // Checked again because editing may have begun, or the album gone, since the
                // press. Returning true keeps the move from the text box, which would extend its
                // selection.
                if (FDataSource && !FDataSource->Editing() && FDataSource->CurrentAlbum()) {
                    StartViewDrag(this, FDataSource->CurrentAlbum());
                    return true;
                }
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            FDragPending = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<TKorvanderFieldCtrl*> TKorvanderFieldCtrl::CreateAlbumFields(TAutoHeightPanel* panel, TKorvanderDB* db)
{
    // Indexed by field number; the width and height given below are a start, and FitHeight
    // corrects the height once the fonts are set.
    static const QPoint positions[7] = {{33, 7}, {196, 7}, {113, 52}, {33, 93}, {196, 93}, {32, 142}, {195, 142}};
    // The designed sizes in the window's own family: one family in the whole window.
    QFont labelFont = panel->font();
    labelFont.setPointSize(8);
    QFont controlFont = panel->font();
    controlFont.setPointSize(8);
    controlFont.setBold(true);
    QList<TKorvanderFieldCtrl*> fields;
    for (int i = 0; i < 7; ++i) {
        auto* f = new TKorvanderFieldCtrl(panel);
        f->setObjectName(QStringLiteral("KorvanderFieldCtrl%1").arg(i + 1));
        // Must come before SetDataSource, which asks the library about this index at once.
        f->SetFieldIndex(static_cast<qint16>(i));
        f->setGeometry(positions[i].x(), positions[i].y(), 144, 41);
        // Provisional: RefreshDefinition sets the real type when the data source is bound.
        f->SetFieldType(ftCombo);
        f->SetLabelFont(labelFont);
        f->SetControlFont(controlFont);
        f->SetReadOnly(true);
        f->SetItemIndex(-1);
        connect(f, &TKorvanderFieldCtrl::VisibilityChanged, panel, &TAutoHeightPanel::FitHeight);
        fields.append(f);
    }
    // The group is complete before any control is bound to the database, so no event can find it
    // half filled.
    auto group = std::make_shared<TFieldGroup>();
    for (TKorvanderFieldCtrl* f : fields) {
        group->Members.append(f);
        f->FGroup = group;
    }
    fields.at(0)->SetDragsCurrentAlbum(true);
    SetHint(fields.at(0), ViewDragHint());
    for (TKorvanderFieldCtrl* f : fields)
        f->SetDataSource(db);
    panel->FitHeight();
    return fields;
}
