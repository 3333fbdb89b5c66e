// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;

// The program's help: the HTML pages under ":/help", a contents page, a keyword index
// with search, and one page per help context number. Pages name their context and
// keywords in <meta name="helpcontext"> and <meta name="keywords"> (separated by ";").
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    struct TTopic {
        QString File;   // "mainwindow.html"
        QString Title;
        int Context = 0;
        QStringList Keywords;
        QString Text;   // the page's words as the reader sees them, for the full-text search
    };

    explicit THelpWindow(QWidget* parent = nullptr);

    // The help window of the program, created on first use (and destroyed with the application).
    static THelpWindow* Instance();
    // Closes the help window when it was ever opened; creates nothing.
    static void CloseIfOpen();

    // Every topic found under ":/help", in file-name order; the contents page is the one of context 0.
    const QList<TTopic>& Topics() const { return FTopics; }
    // The page of a context number; empty for an unknown one.
    QString FileForContext(int context) const;
    // The keywords of the index, sorted without regard to case, each once.
    QStringList Keywords() const;
    // The pages that name a keyword (compared without regard to case).
    QStringList FilesForKeyword(const QString& keyword) const;
    // The pages whose title or text holds every word of text, each as a word or the
    // beginning of one, without regard to case; pages whose title holds them first, then
    // the pages that hold them most often.
    QStringList FilesForText(const QString& text) const;

    void ShowContents();
    // Opens the keyword index with key in its search box (empty: the whole index).
    void ShowSearch(const QString& key = QString());
    // Shows the topic of context; an unknown context shows the contents.
    void ShowContext(int context);

    // The page on display ("albumediting.html"); empty before any.
    QString CurrentFile() const;
    QLineEdit* SearchEdit() const { return FSearchEdit; }
    QListWidget* KeywordList() const { return FKeywordList; }
    QListWidget* TopicList() const { return FTopicList; }
    QTabWidget* Tabs() const { return FTabs; }
    QTextBrowser* Browser() const { return FBrowser; }

    // Makes F1 show the topic of the highlighted menu item, else of the focused control
    // or its nearest parent with a help context, else of the active window.
    static void InstallF1Handler();
    // The context F1 would show now.
    static int ContextForF1();

protected:
    void changeEvent(QEvent* event) override;

private:
    void LoadTopics();
    void KeepLinksReadable();
    void OpenFile(const QString& file);
    void SearchChanged(const QString& text);
    void KeywordChosen();
    void OpenChosenTopic();
    void OpenTopicItem(const QListWidgetItem* item);
    void Present();

    QList<TTopic> FTopics;
    QList<QStringList> FWords; // the words of each topic's Text, in small letters
    bool FPlaced = false;
    QTabWidget* FTabs;
    QListWidget* FContentsList;
    QLineEdit* FSearchEdit;
    QListWidget* FKeywordList;
    QListWidget* FTopicList;
    QTextBrowser* FBrowser;
};
