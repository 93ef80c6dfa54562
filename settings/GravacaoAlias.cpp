#include "GravacaoAlias.h"

#include "Alias.h"
#include "Chaveiro.h"
#include "sql/Erros.h"
#include "sql/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString arquivoParaGravarAliases()
{
    const QString emVigor = arquivoAliases();
    if (!emVigor.isEmpty())
        return emVigor;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("recmovimentacao/aliases.ini"));
}

void gravarAlias(const QString &arquivo, const ConfigAlias &config, bool senhaNoArquivo)
{
    const auto falha = [&](const QString &motivo) {
        return ErroBanco(QStringLiteral("Não foi possível gravar o alias \"%1\" em %2: %3")
                             .arg(config.nome, arquivo, motivo));
    };
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QFileInfo::exists(pasta) && !Plataforma::criarPastaDoDono(pasta))
        throw falha(QStringLiteral("a pasta %1 não pôde ser criada.").arg(pasta));
    if (!Plataforma::criarArquivoDoDono(arquivo))
        throw falha(QStringLiteral("o arquivo não pôde ser criado só para o seu dono."));

    QSettings ini(arquivo, QSettings::IniFormat);
    // The section of the alias, whatever its letter case, is replaced whole.
    for (const QString &secao : ini.childGroups())
        if (secao.compare(config.nome, Qt::CaseInsensitive) == 0)
            ini.remove(secao);
    ini.beginGroup(config.nome);
    ini.setValue(QStringLiteral("driver"), nomeDoMotor(config.motor));
    ini.setValue(QStringLiteral("database"), config.banco);
    if (config.motor != Motor::SQLite) {
        if (!config.host.isEmpty())
            ini.setValue(QStringLiteral("host"), config.host);
        if (config.porta > 0)
            ini.setValue(QStringLiteral("port"), config.porta);
        ini.setValue(QStringLiteral("user name"), config.usuario);
        if (config.motor == Motor::Firebird)
            ini.setValue(QStringLiteral("charset"), config.conjuntoCaracteres);
        ini.setValue(QStringLiteral("connect timeout"), config.tempoLimiteConexao);
        ini.setValue(QStringLiteral("read timeout"), config.tempoLimiteResposta);
        if (senhaNoArquivo && !config.senha.isEmpty())
            ini.setValue(QStringLiteral("password"), config.senha);
    }
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw falha(QStringLiteral("o arquivo não pôde ser escrito."));
    // QSettings writes a new file in place of the old one: its permissions again.
    if (!Plataforma::criarArquivoDoDono(arquivo))
        throw falha(QStringLiteral("o arquivo não pôde ficar legível só pelo seu dono."));
    if (config.motor != Motor::SQLite && !senhaNoArquivo && !config.senha.isEmpty())
        guardarSenhaNoChaveiro(config.nome, config.senha);
}
