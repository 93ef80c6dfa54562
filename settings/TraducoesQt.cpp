#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt 6 gave the names of file kinds a context of their own, QAbstractFileIconProvider, that its
// Portuguese translation does not have yet: a file chooser said "Folder" among Portuguese words.
class TiposDeArquivo final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        static constexpr const char *tipos[][2] = {
            {"Drive", "Unidade"}, {"File", "Arquivo"}, {"File Folder", "Pasta de arquivos"},
            {"Folder", "Pasta"}, {"Shortcut", "Atalho"}, {"Alias", "Atalho"},
            {"Unknown", "Desconhecido"}};
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        for (const auto &tipo : tipos)
            if (qstrcmp(texto, tipo[0]) == 0)
                return QString::fromUtf8(tipo[1]);
        return {};
    }
};

} // namespace

bool instalarTraducoesDoQt()
{
    auto *traducao = new QTranslator(QCoreApplication::instance());
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(new TiposDeArquivo(QCoreApplication::instance()));
    return QCoreApplication::installTranslator(traducao);
}
