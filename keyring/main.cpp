// recmov-senha: stores the password of a database alias in the system keyring, where the
// program finds it when the alias file holds none (settings/Chaveiro.h). When the keyring does
// not keep it, the message says how to keep the password in the alias file instead.
//
//   recmov-senha [ALIAS]     (the alias "Tercelo" when none is given)
//
// From a terminal it asks for the password twice without showing it; otherwise it reads the
// first line of standard input. The password never travels on the command line, and nothing
// the program prints holds it. Exit status 0 when stored, 1 otherwise, 2 for a wrong command line.
#include "LeituraSenha.h"

#include "settings/Alias.h"
#include "settings/Chaveiro.h"
#include "sql/Erros.h"
#include "plataforma/Plataforma.h"

#include <QCoreApplication>

#include <iostream>

namespace {

const char *const uso =
    "Uso: recmov-senha [ALIAS]\n"
    "Guarda no chaveiro do sistema a senha do alias de banco de dados (Tercelo quando\n"
    "omitido), para o alias cujo arquivo não guarda a senha. Num terminal, a senha é pedida\n"
    "duas vezes, sem aparecer; senão, é lida da primeira linha da entrada padrão.\n";

void dizer(std::ostream &saida, const QString &texto)
{
    saida << texto.toUtf8().constData() << std::endl;
}

std::optional<QString> lerSenha(const QString &alias)
{
    if (!Plataforma::ehTerminal(0))
        return lerLinhaDaEntrada();
    const auto senha =
        lerDoTerminalSemEco(QStringLiteral("Senha do alias \"%1\": ").arg(alias));
    if (!senha || senha->isEmpty())
        return senha;
    if (lerDoTerminalSemEco(QStringLiteral("Repita a senha: ")) != senha)
        throw ErroBanco(QStringLiteral("As duas senhas digitadas não conferem; nada foi "
                                       "guardado."));
    return senha;
}

} // namespace

int main(int argc, char *argv[])
{
    Plataforma::consoleEmUtf8();
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() > 1 || (argumentos.size() == 1 && argumentos[0].startsWith(u'-'))) {
        const bool ajuda = argumentos == QStringList{QStringLiteral("--help")}
                        || argumentos == QStringList{QStringLiteral("-h")};
        (ajuda ? std::cout : std::cerr) << uso;
        return ajuda ? 0 : 2;
    }
    const QString alias = argumentos.value(0, aliasPadrao);
    try {
        // Without an alias file, resolving would create the embedded database.
        if (arquivoAliases().isEmpty())
            throw ErroBanco(QStringLiteral("Não há arquivo de aliases, e sem ele o alias \"%1\" "
                                           "é o banco SQLite embutido, que não usa senha; nada "
                                           "foi guardado.")
                                .arg(alias));
        if (resolverAlias(alias).motor == Motor::SQLite)
            throw ErroBanco(QStringLiteral("O alias \"%1\" é um banco SQLite, que não usa senha; "
                                           "nada foi guardado.")
                                .arg(alias));
        const auto senha = lerSenha(alias);
        if (!senha || senha->isEmpty())
            throw ErroBanco(QStringLiteral("Nenhuma senha informada; nada foi guardado."));
        guardarSenhaNoChaveiro(alias, *senha);
    } catch (const ErroChaveiro &erro) {
        const QString arquivo = arquivoAliases();
        dizer(std::cerr, erro.comConselho(
                             QStringLiteral("Nada foi guardado. Abra uma sessão com o chaveiro do "
                                            "sistema e rode recmov-senha de novo; ou grave a senha "
                                            "no arquivo de aliases, legível só por você: no "
                                            "programa \"Configurar conexão\", com \"Gravar a "
                                            "senha no arquivo\" marcado, ou com password= na "
                                            "seção [%1] de %2 (chmod 600 \"%2\").")
                                 .arg(alias, arquivo)));
        return 1;
    } catch (const ErroBanco &erro) {
        dizer(std::cerr, erro.mensagem());
        return 1;
    }
    dizer(std::cout, QStringLiteral("Senha do alias \"%1\" guardada no chaveiro do sistema.")
                         .arg(alias));
    return 0;
}
