#include "GravacaoAlias.h"

#include "Alias.h"
#include "Chaveiro.h"
#include "sql/Erros.h"
#include "plataforma/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

QString arquivoParaGravarAliases()
{
    const QString emVigor = arquivoAliases();
    if (!emVigor.isEmpty())
        return emVigor;
    return arquivoAliasesDoUsuario();
}

namespace {

// A value as the alias file's reader (LeituraIni) takes it back unchanged: as it is, as a
// Windows user writes a path (database=C:\Dados\ESTOQUE.FDB); in double quotes, with its
// backslashes and quotes escaped, when it holds what the format would read otherwise (a comma,
// a semicolon, a quote, an equals sign, two backslashes in a row, blanks at its ends).
QString valorIni(const QString &valor)
{
    static const QRegularExpression especial(QStringLiteral("[,;\"=]|\\\\\\\\|^\\s|\\s$"));
    if (!valor.contains(especial))
        return valor;
    QString escapado = valor;
    escapado.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escapado.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escapado + QLatin1Char('"');
}

// The alias's section as the README writes one, keys in plain words.
QString secaoDoAlias(const ConfigAlias &config, bool senhaNoArquivo)
{
    QList<std::pair<QString, QString>> valores{{QStringLiteral("driver"), nomeDoMotor(config.motor)},
                                               {QStringLiteral("database"), config.banco}};
    if (config.motor != Motor::SQLite) {
        if (!config.host.isEmpty())
            valores.append({QStringLiteral("host"), config.host});
        if (config.porta > 0)
            valores.append({QStringLiteral("port"), QString::number(config.porta)});
        valores.append({QStringLiteral("user name"), config.usuario});
        // No charset: the database's own default set is read (Conexao).
        if (config.motor == Motor::Firebird && !config.conjuntoCaracteres.isEmpty())
            valores.append({QStringLiteral("charset"), config.conjuntoCaracteres});
        valores.append({QStringLiteral("connect timeout"), QString::number(config.tempoLimiteConexao)});
        valores.append({QStringLiteral("read timeout"), QString::number(config.tempoLimiteResposta)});
        if (senhaNoArquivo && !config.senha.isEmpty())
            valores.append({QStringLiteral("password"), config.senha});
    }
    QString texto = QStringLiteral("[%1]\n").arg(config.nome);
    for (const auto &[chave, valor] : valores)
        texto += chave + QLatin1Char('=') + valorIni(valor) + QLatin1Char('\n');
    return texto;
}

// The file's lines without the alias's section (its header, whatever its letter case, up to
// the next header); the rest as it was, comments included.
QStringList semASecao(const QString &conteudo, const QString &alias)
{
    QStringList mantidas;
    bool naSecao = false;
    for (const QString &linha : conteudo.split(QLatin1Char('\n'))) {
        const QString aparada = linha.trimmed();
        if (aparada.startsWith(QLatin1Char('[')) && aparada.endsWith(QLatin1Char(']')))
            naSecao = aparada.mid(1, aparada.size() - 2).trimmed().compare(alias, Qt::CaseInsensitive) == 0;
        if (!naSecao)
            mantidas << linha;
    }
    while (!mantidas.isEmpty() && mantidas.last().trimmed().isEmpty())
        mantidas.removeLast();
    return mantidas;
}

} // namespace

void gravarAlias(const QString &arquivo, const ConfigAlias &config, bool senhaNoArquivo)
{
    const auto falha = [&](const QString &motivo) {
        return ErroBanco(QStringLiteral("Não foi possível gravar o alias \"%1\" em %2: %3")
                             .arg(config.nome, arquivo, motivo));
    };
    QString conteudo;
    if (QFileInfo::exists(arquivo)) {
        QFile antigo(arquivo);
        if (!antigo.open(QIODevice::ReadOnly))
            throw falha(antigo.errorString());
        conteudo = QString::fromUtf8(antigo.readAll());
    }
    QStringList linhas = semASecao(conteudo, config.nome);
    if (!linhas.isEmpty())
        linhas << QString();
    linhas << secaoDoAlias(config, senhaNoArquivo);
    // The keyring before the file, and nothing made yet: a file that dropped its password line
    // while the keyring kept nothing would lose the one password that worked.
    if (config.motor != Motor::SQLite && !senhaNoArquivo && !config.senha.isEmpty())
        guardarSenhaNoChaveiro(config.nome, config.senha);

    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QFileInfo::exists(pasta) && !Plataforma::criarPastaDoDono(pasta))
        throw falha(QStringLiteral("a pasta %1 não pôde ser criada.")
                         .arg(QDir::toNativeSeparators(pasta)));
    // The new file is written beside it and takes its permissions.
    if (!Plataforma::criarArquivoDoDono(arquivo))
        throw falha(QStringLiteral("o arquivo não pôde ser criado só para o seu dono."));
    QSaveFile novo(arquivo);
    if (!novo.open(QIODevice::WriteOnly) || novo.write(linhas.join(QLatin1Char('\n')).toUtf8()) < 0
        || !novo.commit())
        throw falha(novo.errorString());
    // The new file took the old one's place: for its owner alone, again.
    if (!Plataforma::criarArquivoDoDono(arquivo))
        throw falha(QStringLiteral("o arquivo não pôde ficar legível só pelo seu dono."));
}
