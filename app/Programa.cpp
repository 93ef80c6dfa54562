#include "Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QIcon iconeDoPrograma()
{
    QIcon icone;
    const QDir pasta(QStringLiteral(":/icones"));
    for (const QString &arquivo : pasta.entryList(QDir::Files))
        icone.addFile(pasta.filePath(arquivo));
    return icone;
}

bool instalarTraducoesDoQt()
{
    auto *traducao = new QTranslator(QCoreApplication::instance());
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
