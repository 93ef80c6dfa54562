// What the setup window's buttons do: test, propose the character set, create the demo
// database, save. Each says its outcome in the window.
#include "JanelaConexao.h"

#include "settings/Chaveiro.h"
#include "settings/GravacaoAlias.h"
#include "sql/ConjuntoDoBanco.h"
#include "sql/Erros.h"
#include "sql/FalhaConexao.h"
#include "sql/Plataforma.h"
#include "stock/TabelasExigidas.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// The name of the setup window's own connections, apart from any other.
const QString conexaoDeTeste = QStringLiteral("configurarConexao");

} // namespace

bool JanelaConexao::testarConexao()
{
    const ConfigAlias c = config();
    try {
        if (c.motor == Motor::SQLite && !QFileInfo(c.banco).isFile())
            throw ErroBanco(QStringLiteral("O arquivo %1 não existe. Escolha o banco do sistema de "
                                           "estoque, ou crie o banco de demonstração.")
                                .arg(c.banco));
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

bool JanelaConexao::proporConjunto()
{
    ConfigAlias c = config();
    c.conjuntoCaracteres = QStringLiteral("UTF8");
    try {
        Conexao conexao(c, conexaoDeTeste);
        const std::optional<QString> padrao = conjuntoPadraoDoBanco(conexao);
        if (!padrao)
            throw ErroBanco(QStringLiteral("O banco não diz o seu conjunto de caracteres."));
        m_conjunto->setCurrentText(conjuntoPropostoPara(*padrao));
        dizer(true, QStringLiteral("O conjunto de caracteres padrão do banco é %1: proposto %2.")
                        .arg(*padrao, conjuntoPropostoPara(*padrao)));
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
        return false;
    }
    return true;
}

bool JanelaConexao::criarDemonstracao()
{
    ConfigAlias c = config();
    try {
        if (c.motor == Motor::SQLite && !QFileInfo::exists(c.banco)
            && !Plataforma::criarArquivoDoDono(c.banco))
            throw ErroBanco(QStringLiteral("O arquivo %1 não pôde ser criado.").arg(c.banco));
        Conexao conexao(c, conexaoDeTeste);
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
    dizer(true, QStringLiteral("Banco de demonstração criado: %1. Salve o alias para usá-lo.")
                    .arg(ondeEstaOBanco(c)));
    return true;
}

bool JanelaConexao::salvar()
{
    const ConfigAlias c = config();
    const QString arquivo = arquivoParaGravarAliases();
    try {
        if (c.nome.isEmpty() || c.banco.isEmpty())
            throw ErroBanco(QStringLiteral("Informe o alias e o banco de dados."));
        gravarAlias(arquivo, c, m_senhaNoArquivo->isChecked());
    } catch (const ErroChaveiro &erro) {
        dizer(false, erro.comConselho(
                         QStringLiteral("Nada foi salvo: o arquivo %1 ficou como estava. Para "
                                        "guardar a senha no arquivo, legível só por você, use "
                                        "\"Gravar a senha no arquivo\"; ou abra uma sessão com "
                                        "o chaveiro do sistema e salve de novo.")
                             .arg(arquivo)));
        m_gravarNoArquivo->show();
        return false;
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
        return false;
    }
    m_gravarNoArquivo->hide();
    const QString senha = c.senha.isEmpty() || c.motor == Motor::SQLite
                              ? QString()
                          : m_senhaNoArquivo->isChecked()
                              ? QStringLiteral(" A senha ficou no arquivo.")
                              : QStringLiteral(" A senha ficou no chaveiro do sistema.");
    dizer(true, QStringLiteral("Alias \"%1\" gravado em %2 (legível só por você): %3.%4")
                    .arg(c.nome, arquivo, ondeEstaOBanco(c), senha));
    m_arquivo->setText(QStringLiteral("Arquivo de alias: %1").arg(arquivo));
    return true;
}
