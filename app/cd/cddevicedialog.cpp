// SPDX-License-Identifier: GPL-3.0-or-later
#include "cddevicedialog.h"

#include "cdaudiodevice.h"
#include "cdplayer.h"
#include "dialogs.h"
#include "helpcontext.h"
#include "korvandini.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cdio/cdio.h>

namespace {

// Lets the user choose where CDs are read from and puts the choice into effect. Every list entry
// carries its device name as user data, with the empty string for the system's own drive, and that
// name is what gets compared, returned and stored. The constructor fills the list and then selects
// the stored device; after OK, Choose calls Apply, which writes the name to the settings file and
// then has the player reopen its device from there.
QStringList CDDrives()
{
    QStringList drives;
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    for (char** d = devices; d && *d; ++d)
        drives.append(QFile::decodeName(*d));
    if (devices)
        cdio_free_device_list(devices);
    return drives;
}

// The help topic on drives and disc images.
constexpr int HelpContextCDDevice = 180;
} // namespace

TCDDeviceDialog::TCDDeviceDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CDDeviceDialog"));
    setWindowTitle(tr("CD Device"));
    SetHelpContext(this, HelpContextCDDevice);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Play and read CDs from:"), this);
    layout->addWidget(label);
    Devices = new QListWidget(this);
    Devices->setObjectName(QStringLiteral("Devices"));
    label->setBuddy(Devices);
    Devices->setAccessibleName(tr("Play and read CDs from"));
    Devices->setAccessibleDescription(
        tr("The CD drives and the disc image to choose from; OK takes the one chosen."));
    layout->addWidget(Devices);
    // Being in the list from the start, the empty name is always found by SetChoice, so it never
    // gets a disc image entry.
    AddEntry(tr("The system's CD drive"), QString());
    for (const QString& drive : CDDrives())
        AddEntry(tr("CD drive %1").arg(drive), drive);
    auto* image = new QPushButton(tr("Disc &image file..."), this);
    image->setObjectName(QStringLiteral("ImageButton"));
    image->setAccessibleDescription(tr("Chooses a disc image file to play and read as a CD."));
    connect(image, &QPushButton::clicked, this, &TCDDeviceDialog::ChooseImageFile);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The action role emits neither accepted nor rejected, so the dialog stays open after an image
    // is picked.
    buttons->addButton(image, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Devices, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Must follow the filling of the list, or a listed drive would be added again as an image.
    SetChoice(CDAudioDeviceName());
}

int TCDDeviceDialog::AddEntry(const QString& text, const QString& device)
{
    auto* item = new QListWidgetItem(text, Devices);
    item->setData(Qt::UserRole, device);
    item->setToolTip(device.isEmpty() ? text : QDir::toNativeSeparators(device));
    // An item constructed with the list as its parent is appended, so the new row is the last one.
    return Devices->count() - 1;
}

QString TCDDeviceDialog::Choice() const
{
    const QListWidgetItem* item = Devices->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TCDDeviceDialog::SetChoice(const QString& device)
{
    for (int i = 0; i < Devices->count(); ++i)
        if (Devices->item(i)->data(Qt::UserRole).toString() == device) {
            Devices->setCurrentRow(i);
            return;
        }
    // Any name not listed lands here, including a stored drive that was not found this time;
    // choosing the same path again selects the existing entry.
    Devices->setCurrentRow(AddEntry(tr("Disc image %1").arg(QDir::toNativeSeparators(device)), device));
}

void TCDDeviceDialog::ChooseImageFile()
{
    TFileRequest request;
    request.Title = tr("Disc Image File");
    request.Filter = tr("CD images (*.cue *.toc *.nrg *.bin);;All files (*)");
    const QString current = Choice();
    if (!current.isEmpty())
        request.InitialPath = current;
    const QString path = TDialogs::FileName(this, request);
    // An empty path must not reach SetChoice, which would switch to the system's drive.
    if (!path.isEmpty())
        SetChoice(path);
}

bool TCDDeviceDialog::Apply(TCDPlayer* player) const
{
    // Stored before the player is told, because ChangeDevice leads to TryOpen, which takes the
    // name from CDAudioDeviceName.
    if (!TKorvandIni().WriteString(QLatin1String(CDAudioSection), QLatin1String(CDAudioDeviceKey), Choice())) {
        TDialogs::Message(parentWidget(), TMsgKind::Error,
                          tr("The CD device could not be stored in the settings file."));
        return false;
    }
    if (player)
        player->ChangeDevice();
    return true;
}

bool TCDDeviceDialog::Choose(QWidget* parent, TCDPlayer* player)
{
    TCDDeviceDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // False here means the choice could not be stored, and the user has already been told.
    return dialog.Apply(player);
}
