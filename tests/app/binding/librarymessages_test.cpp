// SPDX-License-Identifier: GPL-3.0-or-later
// The library's messages in the program's language: every message form the library's sources
// can leave is in the binding's table, each is translated with its values put back as they
// came, and anything else passes through untouched.
#include "librarymessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

namespace {
// Stands in for a translation of two of the library's forms.
class TTwoForms : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "TLibraryMessages") != 0)
            return QString();
        static const QHash<QString, QString> forms = {
            {QStringLiteral("Unable to write to the file."), QStringLiteral("Schreiben unmöglich.")},
            {QStringLiteral("The music file %1 is read-only and cannot be replaced."),
             QStringLiteral("Schreibgeschützt: %1.")},
        };
        return forms.value(QString::fromLatin1(sourceText));
    }
    bool isEmpty() const override { return false; }
};

// The texts of C string literals following each other ("a" "b" is "ab").
QString Literals(const QString& code)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:\\\\.|[^\"\\\\])*)\""));
    QString text;
    for (const QRegularExpressionMatch& m : literal.globalMatch(code)) {
        QString part = m.captured(1);
        part.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        part.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        part.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        text += part;
    }
    return text;
}

// A printf format as the table writes it: each conversion (%s, %d, %ld ...) is %1, %2 ...
QString TableForm(const QString& format)
{
    static const QRegularExpression conversion(QStringLiteral("%(%|[-+ #0]*[0-9]*(?:\\.[0-9]+)?(?:hh|h|ll|l|z|j|t)?[diouxXsc])"));
    QString form;
    qsizetype from = 0;
    int number = 0;
    for (const QRegularExpressionMatch& m : conversion.globalMatch(format)) {
        form += format.mid(from, m.capturedStart() - from);
        form += m.captured(1) == QLatin1String("%") ? QStringLiteral("%") : QLatin1Char('%') + QString::number(++number);
        from = m.capturedEnd();
    }
    return form + format.mid(from);
}

QString WithoutComments(QString code)
{
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    code.remove(block);
    code.remove(line);
    return code;
}
} // namespace

class TLibraryMessagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The library leaves its messages through SetLastError: a literal, a kMsg constant, or a
    // buffer that snprintf filled from a kMsg format. Each form it can leave is in the table,
    // and the table holds no form the library no longer has.
    void everyMessageFormOfTheLibraryIsInTheTable()
    {
        const QDir library(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/library"));
        const QStringList files = library.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        // By name; two files may each have a constant of one name.
        QMultiHash<QString, QString> constants;
        QList<std::pair<QString, QString>> calls; // file, argument
        QHash<QString, QString> code;
        static const QRegularExpression definition(
            QStringLiteral("\\b(kMsg\\w+)\\s*\\[\\]\\s*=\\s*((?:\"(?:\\\\.|[^\"\\\\])*\"\\s*)+);"));
        static const QRegularExpression call(QStringLiteral("\\bSetLastError\\s*\\(([^;]*)\\)\\s*;"));
        for (const QString& name : files) {
            QFile f(library.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = WithoutComments(QString::fromUtf8(f.readAll()));
            code.insert(name, text);
            for (const QRegularExpressionMatch& m : definition.globalMatch(text))
                constants.insert(m.captured(1), Literals(m.captured(2)));
            for (const QRegularExpressionMatch& m : call.globalMatch(text)) {
                const QString argument = m.captured(1).trimmed();
                if (!argument.startsWith(QLatin1String("const char")))
                    calls.append({name, argument});
            }
        }
        QVERIFY(!calls.isEmpty());

        QSet<QString> forms;
        QStringList unknown;
        for (const QString& c : std::as_const(constants))
            forms.insert(TableForm(c));
        static const QRegularExpression constant(QStringLiteral("\\bkMsg\\w+"));
        for (const auto& [file, argument] : calls) {
            if (argument.startsWith(u'"')) {
                forms.insert(TableForm(Literals(argument)));
                continue;
            }
            QStringList named;
            for (const QRegularExpressionMatch& m : constant.globalMatch(argument))
                named.append(m.captured());
            if (named.isEmpty()) {
                // A buffer: the format snprintf wrote into it.
                const QRegularExpression filled(QStringLiteral("snprintf\\s*\\(\\s*") + QRegularExpression::escape(argument)
                                                + QStringLiteral("\\s*,[^,]*,\\s*(kMsg\\w+)"));
                const QRegularExpressionMatch m = filled.match(code.value(file));
                if (m.hasMatch())
                    named.append(m.captured(1));
            }
            if (named.isEmpty())
                unknown.append(file + QStringLiteral(": SetLastError(") + argument + QLatin1Char(')'));
            for (const QString& n : named)
                if (!constants.contains(n))
                    unknown.append(file + QStringLiteral(": ") + n);
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("messages of no form the test can read:\n")
                                               + unknown.join(QLatin1Char('\n'))));

        const QStringList tableList = TLibraryMessages::Forms();
        const QSet<QString> table(tableList.begin(), tableList.end());
        QCOMPARE(table.size(), tableList.size());
        QStringList missing;
        for (const QString& f : forms)
            if (!table.contains(f))
                missing.append(QStringLiteral("not in the table: ") + f);
        for (const QString& f : table)
            if (!forms.contains(f))
                missing.append(QStringLiteral("not in the library: ") + f);
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void translate_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a form without values")
            << QStringLiteral("Unable to write to the file.") << QStringLiteral("Schreiben unmöglich.");
        QTest::newRow("a file name put back")
            << QStringLiteral("The music file /home/me/Bänder.mus is read-only and cannot be replaced.")
            << QStringLiteral("Schreibgeschützt: /home/me/Bänder.mus.");
        // A name is never read as a place for a value or as a pattern.
        QTest::newRow("a name with placeholders and pattern characters")
            << QStringLiteral("The music file /tmp/%2 (.*) $1 \\1 %1.mus is read-only and cannot be replaced.")
            << QStringLiteral("Schreibgeschützt: /tmp/%2 (.*) $1 \\1 %1.mus.");
        QTest::newRow("a name with a line break")
            << QStringLiteral("The music file /tmp/a\nb.mus is read-only and cannot be replaced.")
            << QStringLiteral("Schreibgeschützt: /tmp/a\nb.mus.");
        QTest::newRow("a form the translation lacks")
            << QStringLiteral("Could not read database file.") << QStringLiteral("Could not read database file.");
        QTest::newRow("a text of no form") << QStringLiteral("Not a music file") << QStringLiteral("Not a music file");
        QTest::newRow("a form with more after it")
            << QStringLiteral("Unable to write to the file. Disk full.")
            << QStringLiteral("Unable to write to the file. Disk full.");
        QTest::newRow("a form cut short")
            << QStringLiteral("The music file /home/me/Bänder.mus is read-only and cannot be")
            << QStringLiteral("The music file /home/me/Bänder.mus is read-only and cannot be");
        QTest::newRow("empty") << QString() << QString();
    }
    void translate()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        TTwoForms translation;
        QVERIFY(QCoreApplication::installTranslator(&translation));
        const QString result = TLibraryMessages::Translate(message);
        QCoreApplication::removeTranslator(&translation);
        QCOMPARE(result, shown);
    }

    // Without a translation every message stays as the library wrote it, values and all.
    void englishStaysAsItCame()
    {
        for (const QString& form : TLibraryMessages::Forms()) {
            const QString message = QString(form).replace(QStringLiteral("%1"), QStringLiteral("/tmp/x.mus"));
            QCOMPARE(TLibraryMessages::Translate(message), message);
        }
    }
};

QTEST_GUILESS_MAIN(TLibraryMessagesTest)
#include "librarymessages_test.moc"
