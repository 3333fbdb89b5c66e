// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TCancelDialog;

enum TModality { mdNone, mdParent, mdApplication };

// Shows a modeless cancel box during a long operation and keeps the rest of the program
// (or the owning window) disabled meanwhile, without running a modal loop.
class TCancelDlgWrapper : public QObject {
    Q_OBJECT
public:
    // owner is the form whose windows mdParent disables.
    explicit TCancelDlgWrapper(QWidget* owner);
    ~TCancelDlgWrapper() override;

    TModality Modality = mdApplication;

    void Show(const QString& message);
    void Hide();
    TCancelDialog* Dialog() const;

Q_SIGNALS:
    // The box's Cancel was pressed (or it was closed); the box stays until Hide.
    void CancelPressed();

private:
    QPointer<QWidget> FOwner;
    QPointer<TCancelDialog> FDialog;
    QList<QPointer<QWidget>> FDisabled;
};
