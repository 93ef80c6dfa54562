// What the setup window's buttons do: test, propose the character set, create the demo
// database, save. Each says its outcome in the window.
#include "JanelaConexao.h"

#include "settings/Alias.h"
#include "settings/Chaveiro.h"
#include "settings/GravacaoAlias.h"
#include "settings/ProgramaVizinho.h"
#include "sql/ConjuntoDoBanco.h"
#include "sql/Erros.h"
#include "sql/FalhaConexao.h"
#include "plataforma/Plataforma.h"
#include "stock/TabelasExigidas.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// The name of the setup window's own connections, apart from any other.
const QString conexaoDeTeste = QStringLiteral("configurarConexao");

// An action on no database at all says which field to fill, and with what.
void exigirBanco(const ConfigAlias &c)
{
    // A server database typed as spaces only is refused too, since config() has already trimmed
    // the field.
    if (!c.banco.isEmpty())
        return;
    // The error is thrown, not returned, because each action calls this inside its try block: the
    // catch there shows the message and makes the action return false.
    throw ErroBanco(
        c.motor == Motor::SQLite
            ? QStringLiteral("Preencha o campo Banco de dados com o arquivo SQLite do sistema de "
                             "estoque; para experimentar o programa, com o do banco de "
                             "demonstração, %1, e clique em \"Criar banco de demonstração\".")
                  .arg(caminhoBancoEmbutido())
            : QStringLiteral("Preencha o campo Banco de dados com o banco do sistema de estoque "
                             "no servidor: o caminho do arquivo como o servidor o vê (ou o seu "
                             "alias) no Firebird, o nome do banco no PostgreSQL."));
}

} // namespace

// Takes one copy of the fields, so the checks, the connection and the final message all speak of
// the same settings. Nothing is written to the alias file.
bool JanelaConexao::testarConexao()
{
    const ConfigAlias c = config();
    try {
        exigirBanco(c);
        // This check comes before the opening because SQLite by default creates a missing file
        // when it opens one: a mistyped path would leave an empty database behind and be reported
        // as one without tables. A folder's path fails here too.
        if (c.motor == Motor::SQLite && !QFileInfo(c.banco).isFile())
            throw ErroBanco(QStringLiteral("O arquivo %1 não existe. Escolha o banco do sistema de "
                                           "estoque, ou crie o banco de demonstração.")
                                .arg(c.banco));
        // The connection lives only to the end of the try block, on failure as well, and its
        // destructor removes the name from Qt's list, so the next click can use conexaoDeTeste
        // again.
        Conexao conexao(c, conexaoDeTeste);
        exigirTabelasDoEstoque(conexao, c.nome);
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
        return false;
    }
    dizer(true, QStringLiteral("Conexão bem-sucedida: %1. O banco tem as tabelas do sistema de "
                               "estoque.")
                    .arg(ondeEstaOBanco(c)));
    return true;
}

// Changes only the field in the window; the alias keeps its old character set until salvar() runs.
bool JanelaConexao::proporConjunto()
{
    ConfigAlias c = config();
    // Overrides the field's set in this copy alone, so that the question can be put to the
    // database even when the field holds a wrong or unknown set.
    c.conjuntoCaracteres = QStringLiteral("UTF8");
    try {
        exigirBanco(c);
        Conexao conexao(c, conexaoDeTeste);
        const std::optional<QString> padrao = conjuntoPadraoDoBanco(conexao);
        if (!padrao)
            throw ErroBanco(QStringLiteral("O banco não diz o seu conjunto de caracteres."));
        // The proposal can differ from the database's own default, so the message gives both
        // names.
        m_conjunto->setCurrentText(conjuntoPropostoPara(*padrao));
        dizer(true, QStringLiteral("O conjunto de caracteres padrão do banco é %1: proposto %2.")
                        .arg(*padrao, conjuntoPropostoPara(*padrao)));
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
        return false;
    }
    return true;
}

// The order matters: the file must exist before the connection opens, and the check for tables
// must pass before the schema is written.
bool JanelaConexao::criarDemonstracao()
{
    ConfigAlias c = config();
    try {
        exigirBanco(c);
        // A folder made here is the user's alone; an existing one keeps its permissions.
        const QString pasta = QFileInfo(c.banco).absolutePath();
        // Read the condition from left to right. A server or an existing file skips it all; a
        // missing file in an existing folder goes straight to criarArquivoDoDono(); when the
        // folder is missing too, it is made first, and if that fails the file is not tried. Either
        // failure throws.
        if (c.motor == Motor::SQLite && !QFileInfo::exists(c.banco)
            && ((!QFileInfo::exists(pasta) && !Plataforma::criarPastaDoDono(pasta))
                || !Plataforma::criarArquivoDoDono(c.banco)))
            throw ErroBanco(QStringLiteral("O arquivo %1 não pôde ser criado: confira se você pode "
                                           "escrever na pasta %2, ou escolha outro lugar no campo "
                                           "Banco de dados.")
                                .arg(c.banco, QDir::toNativeSeparators(pasta)));
        Conexao conexao(c, conexaoDeTeste);
        // Guards a database in use from receiving the demo schema. An empty file left by an
        // attempt that failed to open passes on the next click, as it exists and has no tables.
        if (!conexao.banco().tables().isEmpty())
            throw ErroBanco(QStringLiteral("O banco (%1) já tem tabelas: a demonstração só é "
                                           "criada num banco vazio, e nada foi alterado.")
                                .arg(ondeEstaOBanco(c)));
        criarEsquema(conexao);
        preencherDemo(conexao);
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
        return false;
    }
    // The alias is not written here, hence the reminder to save it.
    dizer(true, QStringLiteral("Banco de demonstração criado: %1. Salve o alias para usá-lo.")
                    .arg(ondeEstaOBanco(c)));
    return true;
}

// On failure the fields keep what was typed, so the user can correct them and save again.
bool JanelaConexao::salvar()
{
    const ConfigAlias c = config();
    // Asked for once, so that the writing, the messages and the label name the same file.
    const QString arquivo = arquivoParaGravarAliases();
    try {
        if (c.nome.isEmpty())
            throw ErroBanco(QStringLiteral("Preencha o campo Alias com o nome do alias (o "
                                           "programa abre o alias %1).")
                                .arg(aliasPadrao));
        exigirBanco(c);
        gravarAlias(arquivo, c, m_senhaNoArquivo->isChecked());
    } catch (const ErroChaveiro &erro) {
        // A keyring failure is handled apart from the others because it alone has a way out inside
        // this window, the button shown below.
        dizer(false, erro.comConselho(
                         QStringLiteral("Nada foi salvo: o arquivo %1 ficou como estava. Para "
                                        "guardar a senha no arquivo, legível só por você, use "
                                        "\"Gravar a senha no arquivo\"; ou abra uma sessão com "
                                        "o chaveiro do sistema e salve de novo.")
                             .arg(arquivo)));
        // Its click ticks the checkbox and calls salvar() again.
        m_gravarNoArquivo->show();
        return false;
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
        return false;
    }
    // A keyring failure in an earlier attempt may have left this button showing.
    m_gravarNoArquivo->hide();
    m_abrirRecuperacao->show();
    // Says nothing of the password when there is none to keep: with SQLite, or with the field
    // empty. The other texts begin with a space because %4 follows the full stop directly.
    const QString senha = c.senha.isEmpty() || c.motor == Motor::SQLite
                              ? QString()
                          : m_senhaNoArquivo->isChecked()
                              ? QStringLiteral(" A senha ficou no arquivo.")
                              : QStringLiteral(" A senha ficou no chaveiro do sistema.");
    // One arg() call with all the values replaces the markers in a single pass, so a "%1" inside a
    // name or path is left as it is.
    dizer(true, QStringLiteral("Alias \"%1\" gravado em %2 (legível só por você): %3.%4")
                    .arg(c.nome, arquivo, ondeEstaOBanco(c), senha));
    m_arquivo->setText(QStringLiteral("Arquivo de alias: %1").arg(arquivo));
    return true;
}

bool JanelaConexao::abrirRecuperacao()
{
    if (!iniciarProgramaVizinho(QStringLiteral("recmovimentacao"), QStringLiteral("app"))) {
        dizer(false, QStringLiteral("O programa recmovimentacao não foi encontrado ao lado deste "
                                    "nem no PATH; abra \"Recuperação de Movimentações\" pelo "
                                    "menu."));
        return false;
    }
    // Reached only once the other program has started; on failure the window stays open with the
    // reason. As main() shows no other window, closing this one also ends the program.
    close();
    return true;
}
