// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"
#include "sideplayer.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QSpinBox;
class TKorvandIni;
class TLevelMeter;
class TSideOutputs;

// The recording window: plays a side of the insert to a sound output for a cassette deck to
// record. The user picks the output, the lead-in and the loudness (kept in "Korvand.ini"),
// presses Start and is told before anything plays about songs without sound and a side
// longer than the tape's side; the loudness is measured with a progress dialog, a countdown
// gives time to start the deck, and the window then shows the song playing, the time played
// and to go of the song and the side, and the level. Pause holds the side where it is heard;
// Stop ends it at once.
class TRecordSideWindow : public QDialog {
    Q_OBJECT
public:
    // The side's plan as the insert has it now; the window sets its lead-in and loudness.
    using TPlanSource = std::function<TSidePlan()>;
    static constexpr int HelpContext = 510;

    // outputs (not owned) must outlive the window.
    explicit TRecordSideWindow(TSideOutputs* outputs, QWidget* parent = nullptr);
    ~TRecordSideWindow() override;

    // Shows a side: its songs are read from plan now and again at each Start. The cache,
    // when given, must outlive the window. False, and nothing changes, while the window
    // is busy with a side.
    bool SetSide(int side, TPlanSource plan, TLoudnessCache* cache);
    int Side() const { return FSide; }
    bool IsBusy() const;
    // Reads the side's songs again, unless busy.
    void Refresh();

    void StartClick();
    void PauseClick();
    void StopClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    // Asks whether to stop a side that is playing; true when it may go.
    bool MayClose();
    void FillOutputs();
    void ShowPlan(const TSidePlan& plan);
    void OnPrepared(bool succeeded);
    void OnMeasuring(int song, qint64 done, qint64 total);
    void CloseProgress();
    void UpdateView();
    QString SongName(int song) const;
    QByteArray ChosenDevice() const;

    TSideOutputs* FOutputs;
    std::unique_ptr<TKorvandIni> FIni;
    TSidePlayer* FPlayer = nullptr;
    TPlanSource FPlanOf;
    TLoudnessCache* FCache = nullptr;
    int FSide = 1;
    TSidePlan FShown;
    bool FOverrunTold = false;
    bool FHasDevices = false;
    QPointer<QProgressDialog> FProgress;

    QLabel* FSummary = nullptr;
    QListWidget* FSongList = nullptr;
    QComboBox* FOutput = nullptr;
    QSpinBox* FLeadIn = nullptr;
    QDoubleSpinBox* FLoudness = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FSongTime = nullptr;
    QLabel* FSideTime = nullptr;
    TLevelMeter* FMeter = nullptr;
    QPushButton* FStart = nullptr;
    QPushButton* FPause = nullptr;
    QPushButton* FStop = nullptr;
    QPushButton* FClose = nullptr;
};
