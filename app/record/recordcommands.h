// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplanbuilder.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;
class TRecordSideWindow;
class TSessionLoudnessCache;
class TSideFileJob;
class TSideOutputs;
class TSongArrangement;

// Recording a side of the insert, for the insert window's commands: Record Side opens the
// recording window on that side, Save Side as Audio File writes the side to a WAV or FLAC
// file with a progress dialog and Cancel. Where each song's sound is comes from the source
// question the program sets; measurements go to its loudness cache, or, while it has none,
// are kept for as long as the program runs.
class TRecordCommands : public QObject {
    Q_OBJECT
public:
    // window: the insert window, over which the recording window and the dialogs open;
    // arrangement: the insert's songs. Neither is owned.
    TRecordCommands(QWidget* window, TSongArrangement* arrangement, QObject* parent = nullptr);
    ~TRecordCommands() override;

    // Where the songs' sounds are and the measurements kept (the cache may be null; it must
    // outlive these commands). Takes effect at the next command.
    void SetSources(const TSidePlanBuilder& sources);
    // Tests hand in outputs of their own; by default the system's.
    void SetOutputs(std::unique_ptr<TSideOutputs> outputs);

    // The side's plan as the insert has it now, without a lead-in, at the chosen loudness.
    TSidePlan PlanOf(int side) const;

    // Opens the recording window on side 1 or 2; a window busy with a side is only raised.
    void RecordSide(int side);
    // side 0: the side with songs, or the one the user picks when both have some.
    void SaveSideAsAudioFile(int side);
    bool IsSaving() const;

private:
    TLoudnessCache* Cache() const;
    void OnSaved(bool succeeded);
    void CloseProgress();

    QPointer<QWidget> FWindow;
    QPointer<TSongArrangement> FArrangement;
    TSidePlanBuilder FBuilder;
    std::unique_ptr<TSessionLoudnessCache> FSessionCache;
    std::unique_ptr<TSideOutputs> FOutputs;
    QPointer<TRecordSideWindow> FRecordWindow;
    TSideFileJob* FJob = nullptr;
    QPointer<QProgressDialog> FProgress;
    int FSavingSide = 0;
    int FSavingSongs = 0;
};
