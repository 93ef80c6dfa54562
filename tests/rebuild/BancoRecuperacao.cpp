/*
 * Writes test rows into a fresh stock database, runs the rebuilds on it and reads tables back as
 * text. Each gravar() turns a Cenario struct into a table name and column list for inserir(),
 * which builds and runs one INSERT; sql() takes what needs plain text, such as DDL. recuperar()
 * then runs a rebuild on the same ObjetosBanco. Writes and consultar() share the connection
 * db.dbTercelo, so uncommitted rows show up there, while mvGeralConfirmado() opens its own
 * connection.
 */
#include "BancoRecuperacao.h"

#include "sql/Consulta.h"
#include "sql/Erros.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Sorting by the eight key columns lets a test compare whole lists, whatever order the rows were
// written in.
const QString selectMvGeral = QStringLiteral(
    "SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO,"
    " TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOMEDIO FROM MVGERAL ORDER BY CODEMPRESA, TIPOAGENTE,"
    " CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV");

// The first ten characters are the date; the rest, past the separator at index 10, is the time:
// "2003-02-10 10:30:00" gives 10:30 and "2003-02-10" gives midnight. An empty or malformed text
// aborts the whole test program, so a null date must reach inserir() as an invalid QVariant, which
// it skips.
QDateTime dataHora(const QString &texto)
{
    const QDate data = QDate::fromString(texto.left(10), Qt::ISODate);
    const QTime hora = texto.size() > 10 ? QTime::fromString(texto.mid(11), QStringLiteral("hh:mm:ss"))
                                         : QTime(0, 0);
    if (!data.isValid() || !hora.isValid())
        qFatal("data de teste inválida: %s", qPrintable(texto));
    return QDateTime(data, hora);
}

QStringList linhas(Conexao &conexao, const QString &select)
{
    Consulta consulta(conexao, {select});
    consulta.abrir();
    const QStringList campos = consulta.campos();
    QStringList resultado;
    for (; !consulta.fim(); consulta.proximo()) {
        QStringList valores;
        for (const QString &campo : campos)
            valores << consulta.campoTexto(campo);
        resultado << valores.join(QLatin1Char('|'));
    }
    consulta.fechar();
    return resultado;
}

} // namespace

EntradasExecucao entradas2003(const QString &tipoPedido, const QString &tipoMvEntSai,
                              bool prodBaixaEmOutro)
{
    return EntradasExecucao{Periodo{QStringLiteral("01/01/2003"), QStringLiteral("31/12/2003")},
                            tipoPedido, tipoMvEntSai, prodBaixaEmOutro};
}

namespace {
// Works on its own copy of the alias, so banco.config() keeps its timeout and the second
// connection of mvGeralConfirmado() does not get segundosDeResposta.
ConfigAlias comResposta(ConfigAlias config, int segundos)
{
    config.tempoLimiteResposta = segundos;
    return config;
}
} // namespace

// banco is declared before db, so the database exists when db takes its configuration, and db is
// destroyed first. Swapping the two members in the class would break both.
BancoRecuperacao::BancoRecuperacao(BancoTeste::Conteudo conteudo, const QString &conjunto,
                                   int segundosDeResposta)
    : banco(conteudo, BancoTeste::motor(), conjunto),
      db(comResposta(banco.config(), segundosDeResposta))
{
}

void BancoRecuperacao::sql(const QString &texto)
{
    QSqlQuery comando(db.dbTercelo.banco());
    if (!comando.exec(db.dbTercelo.noBanco(texto)))
        throw ErroBanco(comando.lastError().text());
}

// The names serve as column list and as named parameters: CODPROD and CODGRADE give "(CODPROD,
// CODGRADE)" and "VALUES (:CODPROD, :CODGRADE)".
void BancoRecuperacao::inserir(const QString &tabela,
                               const QList<std::pair<QString, QVariant>> &colunas,
                               const QStringList &datas)
{
    QStringList nomes, parametros;
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        parametros << QLatin1Char(':') + nome;
    }
    Consulta insercao(db.dbTercelo,
                      {QStringLiteral("INSERT INTO %1 (%2)").arg(tabela, nomes.join(", ")),
                       QStringLiteral("VALUES (%1)").arg(parametros.join(", "))});
    for (const auto &[nome, valor] : colunas) {
        if (!valor.isValid())
            continue;
        // Dates arrive as QString too, so they are picked out by name before the text test. What
        // is left, integers included, binds as a double.
        if (datas.contains(nome))
            insercao.bind(nome, dataHora(valor.toString()));
        else if (valor.typeId() == QMetaType::QString)
            insercao.bind(nome, valor.toString());
        else
            insercao.bind(nome, valor.toDouble());
    }
    insercao.executar();
}

void BancoRecuperacao::gravar(const Cenario::Operacao &o)
{
    inserir("CDOPERC", {{"CODOPER", o.codOper}, {"DESCRICAO", "OPERACAO " + o.codOper},
                        {"ATUALEST", o.atualEst}});
}

// An empty codProdBaixa is still a valid QVariant and goes through the text bind, whereas
// multDivBaixa and fatorConvBaixa left unset are skipped.
void BancoRecuperacao::gravar(const Cenario::Produto &p)
{
    inserir("PRODUTO", {{"CODPROD", p.codProd}, {"DESCRICAO", "PRODUTO " + p.codProd},
                        {"CODPRODBAIXA", p.codProdBaixa}, {"MULTDIVBAIXA", p.multDivBaixa},
                        {"FATORCONVBAIXA", p.fatorConvBaixa}});
}

void BancoRecuperacao::gravar(const Cenario::Pedido &p)
{
    inserir("PEDIDOC", {{"CODEMPRESA", p.codEmpresa}, {"TIPOPEDIDO", p.tipoPedido},
                        {"CODPEDIDO", p.codPedido}, {"CODCLIENTE", p.codCliente},
                        {"DATAPEDIDO", p.dataPedido}, {"CODOPER", p.codOper}},
            {"DATAPEDIDO"});
}

// The item repeats the order's key fields with the same defaults, so a default item belongs to a
// default order. A test that changes codPedido in one must change it in the other.
void BancoRecuperacao::gravar(const Cenario::ItemPedido &i)
{
    inserir("PEDIDOI", {{"CODEMPRESA", i.codEmpresa}, {"TIPOPEDIDO", i.tipoPedido},
                        {"CODPEDIDO", i.codPedido}, {"CODCLIENTE", i.codCliente},
                        {"CODPROD", i.codProd}, {"CODGRADE", i.codGrade},
                        {"QUANTIDADE", i.quantidade}, {"QTDEUNIDPADRAO", i.qtdeUnidPadrao}});
}

void BancoRecuperacao::gravar(const Cenario::InicioEstoque &i)
{
    inserir("INCIEST", {{"CODEMPRESA", i.codEmpresa}, {"CODPROD", i.codProd},
                        {"CODGRADE", i.codGrade}, {"DATAINICIO", i.dataInicio},
                        {"QUANTIDADE", i.quantidade}, {"PRECOMEDIO", i.precoMedio},
                        {"USUARIO", "ADMIN"}},
            {"DATAINICIO"});
}

void BancoRecuperacao::gravar(const Cenario::NotaEntrada &n)
{
    inserir("NFENTRC", {{"CODEMPRESA", n.codEmpresa}, {"CODFORNEC", n.codFornec},
                        {"NUMERONF", n.numeroNF}, {"DT_ENTRADA", n.dtEntrada},
                        {"CODOPER", n.codOper}},
            {"DT_ENTRADA"});
}

void BancoRecuperacao::gravar(const Cenario::ItemNota &i)
{
    inserir("NFENTRI", {{"CODEMPRESA", i.codEmpresa}, {"NUMERONF", i.numeroNF},
                        {"CODFORNEC", i.codFornec}, {"CODPROD", i.codProd},
                        {"QUANTIDADE", i.quantidade}, {"CODGRADE", i.codGrade}});
}

void BancoRecuperacao::gravar(const Cenario::Movimento &m)
{
    inserir("MVENTSAI", {{"CODEMPRESA", m.codEmpresa}, {"DT_MOVIMENTO", m.dtMovimento},
                         {"TIPOMOV", m.tipoMov}, {"DOCUMENTO", m.documento},
                         {"CODPROD", m.codProd}, {"CODGRADE", m.codGrade},
                         {"QUANTIDADE", m.quantidade}},
            {"DT_MOVIMENTO"});
}

void BancoRecuperacao::gravar(const Cenario::Inventario &i)
{
    inserir("INVENTA", {{"CODEMPRESA", i.codEmpresa}, {"DATAINV", i.dataInv},
                        {"CODPROD", i.codProd}, {"DOCUMENTO", i.documento},
                        {"QUANTIDADE", i.quantidade}, {"QUANTKARDEX", i.quantKardex}},
            {"DATAINV"});
}

void BancoRecuperacao::gravar(const Cenario::MvGeral &m)
{
    inserir("MVGERAL", {{"CODEMPRESA", m.codEmpresa}, {"TIPOAGENTE", m.tipoAgente},
                        {"CODIGOAGENTE", m.codigoAgente}, {"DOCUMENTO", m.documento},
                        {"CODPROD", m.codProd}, {"CODGRADE", m.codGrade},
                        {"DT_MOVIMENTO", m.dtMovimento}, {"TIPOMOV", m.tipoMov},
                        {"QUANTIDADE", m.quantidade}, {"PRECOCUSTO", m.precoCusto},
                        {"PRECOMEDIO", m.precoMedio}},
            {"DT_MOVIMENTO"});
}

ResumoFonte BancoRecuperacao::recuperar(RotinaRecuperacao rotina, const EntradasExecucao &entradas)
{
    db.CdOperc.abrir();
    return rotina(db, entradas, progresso);
}

// Nothing is caught here: if a turn throws, the later ones do not run and the summaries gathered
// so far are lost.
QList<ResumoFonte> BancoRecuperacao::recuperarTudo(const EntradasExecucao &entradas)
{
    QList<ResumoFonte> resumos;
    for (const Turno &turno : turnosDeRecuperacao())
        resumos << recuperar(turno.recupera, entradas);
    return resumos;
}

QStringList BancoRecuperacao::mvGeral() { return consultar(selectMvGeral); }

// The connection lives for this call only and takes no part in a transaction open on db.dbTercelo,
// so a difference from mvGeral() shows rows still uncommitted.
QStringList BancoRecuperacao::mvGeralConfirmado()
{
    Conexao leitura(banco.config(), QStringLiteral("leituraConfirmada"));
    return linhas(leitura, selectMvGeral);
}

QStringList BancoRecuperacao::consultar(const QString &select)
{
    return linhas(db.dbTercelo, select);
}
