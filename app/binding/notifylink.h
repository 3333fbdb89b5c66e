// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderdbevent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class TKorvanderDB;

// A view's ear on the database component. Every link of the process stands in one list
// in the order of creation, and events are delivered in that order. A link hears the
// component whose Name equals DataSourceName (the name at binding time), so renaming
// the component cuts its links off.
class TNotifyLink : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TKorvanderDB* sender, TKorvanderDBEventInfo* info)>;

    explicit TNotifyLink(QObject* owner = nullptr);
    ~TNotifyLink() override;

    // Binds the link and copies the component's current Name; nullptr unbinds it.
    void SetDataSource(TKorvanderDB* db);
    // A link that was never bound hears nothing, even from a component without a name.
    bool IsBound() const { return FBound; }
    TKorvanderDB* DataSource() const { return FDataSource; }
    QString DataSourceName() const { return FDataSourceName; }

    // Called for every event of the bound component; may be empty.
    TNotifyEvent OnNotify;

    // The links of the process in creation order (empty when there are none).
    static QList<TNotifyLink*> Links();

private:
    QPointer<TKorvanderDB> FDataSource;
    QString FDataSourceName;
    bool FBound = false;
};
