/*
 * Generates the benchmark data inside the database: the large tables are filled by INSERT with
 * SELECT over a series of numbers, each column being an SQL expression. Order and invoice rows are
 * not read back to build the ledger; a header, its items and their ledger rows agree because they
 * use the same expressions and the same draw streams. gerar splits the volume among the sources,
 * inserir composes and runs a statement, and registrar uses it to write the chosen share of a
 * source's ledger rows.
 */
#include "GeradorVolume.h"

#include "Insercao.h"
#include "RegistroMvGeral.h"

#include <algorithm>
#include <cmath>

namespace {

const QString venda = QStringLiteral("5102"), conserto = QStringLiteral("5915");
const QString compra = QStringLiteral("1102"), demonstracao = QStringLiteral("1949");
const QStringList tiposPedido{"51", "55", "56", "01"};
// Item i belongs to header i / 4, so items 36 to 39 share header 9.
constexpr int itensPorCabecalho = 4;
const QDate inicioDoAno(2024, 1, 1);

// The header of the series' item.
const QString cabecalho = QStringLiteral("(%1 / %2)").arg(SqlGerado::numero(), QString::number(itensPorCabecalho));

// Whether header k is one in ten, under an operation that does not update stock.
QString semAtualizacao(const SqlGerado &sql, const QString &k)
{
    // True for headers 9, 19, 29 and so on. The header's operation and the ledger's filter both
    // rest on this test and have to agree.
    return sql.resto(k, 10) + QStringLiteral(" = 9");
}

} // namespace

// One product for every fifty source rows, but at least 200: 100000 rows give 2000 products, and
// 10000 or fewer give 200.
GeradorVolume::GeradorVolume(Conexao &conexao, const Volume &volume)
    : m_conexao(conexao), m_volume(volume), m_sql(conexao.motor(), volume.semente),
      m_produtos(std::max(200, volume.linhasFonte / 50))
{
}

// Sources: 40 % order items, 10 % initial stock, 20 % invoice items, 15 % entry and exit
// movements, the rest inventories.
void GeradorVolume::gerar()
{
    const qint64 n = std::max(0, m_volume.linhasFonte);
    // Shares are rounded down and the inventories take what is left: 7 rows split into 2, 0, 1, 1
    // and 3.
    const qint64 itensPedido = n * 4 / 10, inicio = n / 10, itensNota = n * 2 / 10;
    const qint64 movimentos = n * 15 / 100;
    cadastros();
    pedidos(itensPedido);
    inicioEstoque(inicio);
    notasEntrada(itensNota);
    movimentosEntradaSaida(movimentos);
    inventarios(n - itensPedido - inicio - itensNota - movimentos);
    enchimento();
}

// Values enter the statement as SQL text, not as bound parameters, so callers pass finished
// expressions with their literals already quoted. n is the length of the series; a condition can
// make the rows fewer.
void GeradorVolume::inserir(const QString &tabela, const Colunas &colunas, qint64 n,
                            const QString &condicao, const QString &ordem)
{
    if (n <= 0)
        return;
    QStringList nomes, valores;
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        valores << valor;
    }
    QStringList texto{QStringLiteral("INSERT INTO %1 (%2)").arg(tabela, nomes.join(QStringLiteral(", "))),
                      QStringLiteral("SELECT ") + valores.join(QStringLiteral(",\n       ")),
                      QStringLiteral("FROM ") + m_sql.serie(n)};
    if (!condicao.isEmpty())
        texto << QStringLiteral("WHERE ") + condicao;
    if (!ordem.isEmpty())
        texto << QStringLiteral("ORDER BY ") + ordem;
    Consulta(m_conexao, texto).executar();
}

void GeradorVolume::registrar(const LinhaGerada &l, qint64 n, int fluxoPresenca, const QString &condicao)
{
    // The share becomes a whole number of millionths, 0.5 giving 500000; figures outside 0 to 1
    // are clamped.
    const qint64 milionesimos = std::llround(std::clamp(m_volume.fracaoPresente, 0.0, 1.0) * 1e6);
    QString presente = m_sql.sorteio(SqlGerado::numero(), fluxoPresenca, 1000000) +
                       QStringLiteral(" < ") + QString::number(milionesimos);
    // In SQL, NOT binds more loosely than = and more tightly than AND, so a condition such as NOT
    // x = 9 needs no brackets here.
    if (!condicao.isEmpty())
        presente = condicao + QStringLiteral(" AND ") + presente;
    // An empty expression would break the SELECT list, so a missing price is spelled out as NULL.
    const QString nulo = QStringLiteral("NULL");
    inserir(QStringLiteral("MVGERAL"),
            {{"CODEMPRESA", l.codEmpresa}, {"TIPOAGENTE", l.tipoAgente},
             {"CODIGOAGENTE", l.codigoAgente}, {"DOCUMENTO", l.documento}, {"CODPROD", l.codProd},
             {"CODGRADE", SqlGerado::literal(ValoresMvGeral::gradeUnica)}, {"DT_MOVIMENTO", l.data},
             {"TIPOMOV", l.tipoMov}, {"QUANTIDADE", l.quantidade},
             {"PRECOCUSTO", l.preco.isEmpty() ? nulo : l.preco},
             {"PRECOMEDIO", l.preco.isEmpty() ? nulo : l.preco},
             {"NUMORD", QString::number(m_volume.numOrd)}},
            n, presente);
}

QString GeradorVolume::produto(const QString &i) const
{
    // Numbers wrap round the products: with 2000 of them, 0 and 2000 both give code 1, so items
    // stay within the codes that cadastros writes.
    return m_sql.codigo(m_sql.resto(i, m_produtos) + QStringLiteral(" + 1"));
}
QString GeradorVolume::empresa(const QString &i) const { return m_sql.escolha(i, {"01", "02"}); }
QString GeradorVolume::diaDoAno(const QString &i, int fluxo) const
{
    // 2024 is a leap year, hence 366 days.
    return m_sql.dia(inicioDoAno, m_sql.sorteio(i, fluxo, 366));
}
QString GeradorVolume::quantidade(const QString &i, int fluxo) const
{
    return m_sql.sorteioReal(i, fluxo, 100) + QStringLiteral(" + 1");
}

void GeradorVolume::cadastros()
{
    const QString p = SqlGerado::numero();
    // The write-off columns are left out, so ledger rows can take an item's own product and
    // quantity unconverted.
    inserir(QStringLiteral("PRODUTO"),
            {{"CODPROD", produto(p)},
             {"DESCRICAO", QStringLiteral("'PRODUTO ' || ") + produto(p)},
             {"UNIDADE", QStringLiteral("'UN'")}},
            m_produtos);
    Insercao operacao(m_conexao, "CDOPERC", {"CODOPER", "DESCRICAO", "ATUALEST"});
    operacao.inserir({venda, "VENDA DE MERCADORIA", "S"});
    operacao.inserir({conserto, "REMESSA PARA CONSERTO", "N"});
    operacao.inserir({compra, "COMPRA PARA COMERCIALIZACAO", "S"});
    operacao.inserir({demonstracao, "ENTRADA PARA DEMONSTRACAO", "N"});
}

void GeradorVolume::cabecalhos(const QString &tabela, const Colunas &chave,
                               const std::pair<QString, int> &dia,
                               const std::pair<QString, QString> &operacoes, qint64 itens)
{
    const QString k = SqlGerado::numero();
    // The first operation of the pair goes to one header in ten, the second to the rest, so
    // callers must put the one without stock update first.
    const QString operacao = QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                                 .arg(semAtualizacao(m_sql, k), SqlGerado::literal(operacoes.first),
                                      SqlGerado::literal(operacoes.second));
    // Rounded up so that a last, partly filled header exists: 10 items need 3 headers.
    inserir(tabela, chave + Colunas{{dia.first, diaDoAno(k, dia.second)}, {"CODOPER", operacao}},
            (itens + itensPorCabecalho - 1) / itensPorCabecalho);
}

// Four items an order; one order in ten under an operation that does not update stock.
void GeradorVolume::pedidos(qint64 itens)
{
    // Called with the series number for a header and with that number / 4 for an item, so both get
    // the same key. The order of the columns matters, since the ledger row below picks them by
    // index.
    const auto doCabecalho = [this](const QString &k) {
        return Colunas{{"CODEMPRESA", empresa(k)},
                       {"TIPOPEDIDO", m_sql.escolha(k, tiposPedido)},
                       {"CODPEDIDO", m_sql.codigo(k + QStringLiteral(" + 1"), 8)},
                       {"CODCLIENTE", m_sql.codigo(m_sql.resto(k, 5000) + QStringLiteral(" + 1"))}};
    };
    const QString i = SqlGerado::numero();
    cabecalhos(QStringLiteral("PEDIDOC"), doCabecalho(i), {"DATAPEDIDO", DiaPedido}, {conserto, venda}, itens);
    const Colunas item = doCabecalho(cabecalho);
    const QString qtde = quantidade(i, QuantidadePedido);
    // Consecutive items take consecutive products, and with at least 200 of them the four in an
    // order differ, as its key needs.
    inserir(QStringLiteral("PEDIDOI"),
            item + Colunas{{"CODPROD", produto(i)},
                           {"CODGRADE", SqlGerado::literal(ValoresMvGeral::gradeUnica)},
                           {"QUANTIDADE", qtde}, {"QTDEUNIDPADRAO", qtde}},
            itens);
    // The date is drawn from the header's number and the stream DiaPedido, just as in PEDIDOC;
    // another stream would give the ledger a date the order does not have.
    registrar({item.at(0).second, QStringLiteral("'C'"), item.at(3).second, item.at(2).second,
               produto(i), diaDoAno(cabecalho, DiaPedido), item.at(1).second, qtde, {}},
              itens, PresencaPedido, QStringLiteral("NOT ") + semAtualizacao(m_sql, cabecalho));
}

// As the orders: four items an invoice, one in ten under an operation without stock update.
void GeradorVolume::notasEntrada(qint64 itens)
{
    // Here the supplier is at index 1 and the number at 2, unlike in the orders' list.
    const auto doCabecalho = [this](const QString &k) {
        return Colunas{{"CODEMPRESA", empresa(k)},
                       {"CODFORNEC", m_sql.codigo(m_sql.resto(k, 500) + QStringLiteral(" + 1"))},
                       {"NUMERONF", m_sql.codigo(k + QStringLiteral(" + 1"), 8)}};
    };
    const QString i = SqlGerado::numero();
    cabecalhos(QStringLiteral("NFENTRC"), doCabecalho(i), {"DT_ENTRADA", DiaNota}, {demonstracao, compra}, itens);
    const Colunas item = doCabecalho(cabecalho);
    const QString qtde = quantidade(i, QuantidadeNota);
    inserir(QStringLiteral("NFENTRI"),
            item + Colunas{{"CODPROD", produto(i)}, {"QUANTIDADE", qtde},
                           {"CODGRADE", SqlGerado::literal(ValoresMvGeral::gradeUnica)}},
            itens);
    // The quantity is the same expression as in NFENTRI, so item and ledger row hold the same
    // value.
    registrar({item.at(0).second, QStringLiteral("'F'"), item.at(1).second, item.at(2).second,
               produto(i), diaDoAno(cabecalho, DiaNota), QStringLiteral("'01'"), qtde, {}},
              itens, PresencaNota, QStringLiteral("NOT ") + semAtualizacao(m_sql, cabecalho));
}
