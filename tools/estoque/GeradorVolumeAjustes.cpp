// The sources whose ledger rows name no agent (initial stock, entry and exit movements,
// inventories) and the filler rows of the ledger.
#include "GeradorVolume.h"

#include "RegistroMvGeral.h"
#include "sql/Dialeto.h"

using ValoresMvGeral::agenteNenhum;
using ValoresMvGeral::gradeUnica;

namespace {

const QString nenhum = SqlGerado::literal(agenteNenhum), agenteDoTipoA = QStringLiteral("'A'");

} // namespace

// One row a company and product; when the products run out a further grade starts a day
// later, which keeps the ledger keys of the rows apart.
void GeradorVolume::inicioEstoque(qint64 linhas)
{
    const QString r = SqlGerado::numero();
    const QString rodada = QStringLiteral("(%1 / %2)").arg(r, QString::number(2 * m_produtos));
    const QString data = m_sql.dia(QDate(2024, 1, 1), m_sql.resto(rodada, 366));
    const QString emp = empresa(r), prod = produto(QStringLiteral("(%1 / 2)").arg(r));
    const QString qtde = quantidade(r, QuantidadeInicio);
    const QString preco = m_sql.sorteioReal(r, PrecoInicio, 10000) + QStringLiteral(" / 100 + 1");
    inserir(QStringLiteral("INCIEST"),
            {{"CODEMPRESA", emp}, {"CODPROD", prod}, {"CODGRADE", m_sql.codigo(rodada, 4)},
             {"DATAINICIO", data}, {"QUANTIDADE", qtde}, {"PRECOMEDIO", preco}},
            linhas);
    registrar({emp, agenteDoTipoA, nenhum, dialetoDe(m_conexao.motor()).diaMesAno(data), prod, data,
               QStringLiteral("'04'"), qtde, preco},
              linhas, PresencaInicio);
}

// Two entries ("E") for every exit ("S").
void GeradorVolume::movimentosEntradaSaida(qint64 linhas)
{
    const QString m = SqlGerado::numero();
    const QString emp = empresa(m), documento = QStringLiteral("'MV' || ") + m_sql.codigo(m + QStringLiteral(" + 1"), 8);
    const QString prod = produto(m), data = diaDoAno(m, DiaMovimento);
    const QString qtde = quantidade(m, QuantidadeMovimento);
    inserir(QStringLiteral("MVENTSAI"),
            {{"CODEMPRESA", emp}, {"DT_MOVIMENTO", data}, {"TIPOMOV", m_sql.escolha(m, {"E", "E", "S"})},
             {"DOCUMENTO", documento}, {"CODPROD", prod}, {"CODGRADE", SqlGerado::literal(gradeUnica)},
             {"QUANTIDADE", qtde}},
            linhas);
    registrar({emp, agenteDoTipoA, nenhum, documento, prod, data, m_sql.escolha(m, {"05", "05", "54"}),
               qtde, {}},
              linhas, PresencaMovimento);
}

void GeradorVolume::inventarios(qint64 linhas)
{
    const QString i = SqlGerado::numero();
    const QString emp = empresa(i), documento = QStringLiteral("'IV' || ") + m_sql.codigo(i + QStringLiteral(" + 1"), 8);
    const QString prod = produto(i), data = diaDoAno(i, DiaInventario);
    const QString contada = quantidade(i, Contada), registrada = quantidade(i, Registrada);
    inserir(QStringLiteral("INVENTA"),
            {{"CODEMPRESA", emp}, {"DATAINV", data}, {"CODPROD", prod}, {"DOCUMENTO", documento},
             {"QUANTIDADE", contada}, {"QUANTKARDEX", registrada}},
            linhas);
    registrar({emp, agenteDoTipoA, nenhum, documento, prod, data,
               QStringLiteral("CASE WHEN %1 > %2 THEN '02' ELSE '52' END").arg(contada, registrada),
               QStringLiteral("ABS(%1 - %2)").arg(contada, registrada), {}},
              linhas, PresencaInventario);
}

// Ledger rows of other documents, 2021 to 2024, until the ledger holds linhasMvGeral rows;
// inserted in the order of the ledger's key, which spares Firebird a third of the time its key's
// index takes when the rows come in the series' order.
void GeradorVolume::enchimento()
{
    Consulta contagem(m_conexao, {QStringLiteral("SELECT COUNT(*) AS TOTAL FROM MVGERAL")});
    contagem.abrir();
    const qint64 faltam = m_volume.linhasMvGeral - qint64(contagem.campoNumero(QStringLiteral("TOTAL")));
    const QString f = SqlGerado::numero();
    const QString cliente = m_sql.resto(f, 3) + QStringLiteral(" = 0");
    inserir(QStringLiteral("MVGERAL"),
            {{"CODEMPRESA", empresa(f)},
             {"TIPOAGENTE", QStringLiteral("CASE WHEN %1 THEN 'C' ELSE 'A' END").arg(cliente)},
             {"CODIGOAGENTE", QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                                  .arg(cliente, m_sql.codigo(m_sql.resto(f, 5000) + QStringLiteral(" + 1")), nenhum)},
             {"DOCUMENTO", QStringLiteral("'H' || ") + m_sql.codigo(f + QStringLiteral(" + 1"), 9)},
             {"CODPROD", produto(f)}, {"CODGRADE", SqlGerado::literal(gradeUnica)},
             {"DT_MOVIMENTO", m_sql.dia(QDate(2021, 1, 1), m_sql.sorteio(f, DiaEnchimento, 1461))},
             {"TIPOMOV", m_sql.escolha(f, {"51", "55", "56", "01", "04", "05", "54", "02", "52"})},
             {"QUANTIDADE", quantidade(f, QuantidadeEnchimento)},
             {"NUMORD", QString::number(m_volume.numOrd)}},
            faltam, {}, QStringLiteral("1, 2, 3, 4"));
}
