#include "TextosConjunto.h"

#include "TabelasMovimento.h"
#include "sql/Datas.h"

namespace {

const QString virgula = QStringLiteral(", ");

QStringList prefixadas(const char *alias, const QStringList &colunas)
{
    QStringList resultado;
    for (const QString &coluna : colunas)
        resultado << QLatin1String(alias) + QLatin1Char('.') + coluna;
    return resultado;
}

} // namespace

bool literalDeTexto(const QString &valor)
{
    return valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\''))
        && valor.count(QLatin1Char('\'')) == 2;
}

TextosConjunto::TextosConjunto(Motor motor, FiltroConjunto filtro, DescricaoFonte descricao, bool contaRepetidas)
    : m_motor(motor), m_filtro(std::move(filtro)), m_descricao(std::move(descricao)),
      m_contaRepetidas(contaRepetidas && !m_filtro.acumula)
{
    if (m_descricao.tipo.isEmpty())
        m_filtro.tipo.clear();
}

QString TextosConjunto::periodo() const
{
    return Datas::condicaoDias(m_descricao.periodo, QStringLiteral("PDATAINI"), QStringLiteral("PDATAFIM"));
}

QString TextosConjunto::filtros() const
{
    QString texto = QStringLiteral(" WHERE ") + periodo();
    if (!m_filtro.tipo.isEmpty())
        texto += QStringLiteral(" AND %1 = :PTIPO").arg(m_descricao.tipo);
    if (temCabecalhos() && m_operacoes > 0) {
        QStringList parametros;
        for (qsizetype i = 1; i <= m_operacoes; ++i)
            parametros << QStringLiteral(":POPER%1").arg(i);
        texto += QStringLiteral(" AND %1 IN (%2)").arg(m_descricao.operacao, parametros.join(virgula));
    }
    return texto;
}

QString TextosConjunto::linhasComChave(bool comOrigem) const
{
    QStringList colunas;
    const QStringList &nomes = Tabelas::chaveMvGeral();
    for (qsizetype i = 0; i < nomes.size(); ++i)
        colunas << m_descricao.chave.at(i) + QStringLiteral(" AS ") + nomes.at(i);
    colunas << m_descricao.quantidade + QStringLiteral(" AS QUANTIDADE");
    colunas << (m_descricao.preco.isEmpty()
                    ? QStringLiteral("CAST(NULL AS %1)").arg(dialetoDe(m_motor).real)
                    : m_descricao.preco)
                   + QStringLiteral(" AS PRECO");
    for (qsizetype i = 0; i < m_descricao.ordem.size(); ++i)
        colunas << m_descricao.ordem.at(i) + QStringLiteral(" AS O%1").arg(i + 1);
    if (comOrigem)
        for (qsizetype i = 0; i < m_descricao.origem.size(); ++i)
            colunas << m_descricao.origem.at(i) + QStringLiteral(" AS ORIGEM_")
                           + Tabelas::chaveDeOrigem(m_descricao.tabelaOrigem).at(i);
    return QStringLiteral("SELECT %1 FROM %2%3").arg(colunas.join(virgula), m_descricao.linhas, filtros());
}

QString TextosConjunto::comOrdemDaChave(bool comOrigem) const
{
    const Dialeto &d = dialetoDe(m_motor);
    QStringList ordem;
    for (qsizetype i = 1; i <= m_descricao.ordem.size(); ++i)
        ordem << termoDeOrdem(d, QStringLiteral("L.O%1").arg(i), m_descricao.ordem.at(i - 1).section(QLatin1Char('.'), 1));
    const QString particao = QStringLiteral("PARTITION BY ") + prefixadas("L", Tabelas::chaveMvGeral()).join(virgula);
    const QString emOrdem = particao + QStringLiteral(" ORDER BY ") + ordem.join(virgula);
    QString colunas = QStringLiteral("L.*, ROW_NUMBER() OVER (%1) AS ORDEM_CHAVE").arg(emOrdem);
    if (m_filtro.acumula)
        // The running sum, added in the stated order as the accumulate adds row after row; on
        // the key's last row it holds them all. (No frame clause: Firebird 3 has none.)
        colunas += QStringLiteral(", COUNT(*) OVER (%1) AS TOTAL_CHAVE, SUM(L.QUANTIDADE) OVER (%2) AS SOMA")
                       .arg(particao, emOrdem);
    // The key's last row carries the sum under its own key, which is its first row's too: a key
    // whose rows differ where the database's equality does not see it ('P1 ' and 'P1' on
    // Firebird, 'p3' and 'P3' under a case-blind collation) sends its day row by row
    // (linhasPorChave), where the first row writes the key. (A window function costs Firebird 3
    // a sort of its own; the first row's key taken by each of its columns took eight more.)
    return QStringLiteral("SELECT %1 FROM (%2) L").arg(colunas, linhasComChave(comOrigem));
}

QString TextosConjunto::ausente(const char *alias) const
{
    // A ledger row is present for its day whatever its time of day, as the row-by-row probe
    // finds it (SondaMvGeral.h).
    const QString dia = QLatin1String(alias) + QStringLiteral(".DT_MOVIMENTO");
    QStringList condicoes;
    for (const QString &coluna : Tabelas::chaveMvGeral())
        condicoes << (coluna == QLatin1String("DT_MOVIMENTO")
                          ? QStringLiteral("M.DT_MOVIMENTO >= %1 AND M.DT_MOVIMENTO < %2")
                                .arg(dia, dialetoDe(m_motor).diaSeguinte(dia))
                          : QStringLiteral("M.%1 = %2.%1").arg(coluna, QLatin1String(alias)));
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM MVGERAL M WHERE %1)").arg(condicoes.join(QStringLiteral(" AND ")));
}

QString TextosConjunto::linhasPorChave() const
{
    // Only the key values that vary from row to row group anything; the engine sorts less
    // without the literals, the same on every row. The key's day is one of them, and the only
    // one where neither the repeated rows are counted nor, with the option, the keys whose
    // texts differ are looked for.
    QStringList colunas, chave;
    const qsizetype dia = Tabelas::chaveMvGeral().indexOf(QStringLiteral("DT_MOVIMENTO"));
    const bool porChave = m_contaRepetidas || m_filtro.acumula;
    for (qsizetype i = 0; i < m_descricao.chave.size(); ++i) {
        if (literalDeTexto(m_descricao.chave.at(i)) || (!porChave && i != dia))
            continue;
        colunas << m_descricao.chave.at(i) + QStringLiteral(" AS K%1").arg(i);
        chave << QStringLiteral("L.K%1").arg(i);
    }
    colunas << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS S")
                   .arg(m_descricao.linhaSoPorLinha.join(QStringLiteral(" OR ")));
    QString soPorLinha = QStringLiteral("SUM(L.S)");
    if (m_filtro.acumula) {
        // Summed under one key, rows whose key texts differ where the database's equality does
        // not see it would need the first row's texts on the row carrying the sum: their day
        // goes row by row.
        const Dialeto &d = dialetoDe(m_motor);
        QStringList diferem;
        for (const QString &k : std::as_const(chave))
            if (k != QStringLiteral("L.K%1").arg(dia))
                diferem << QStringLiteral("MIN(%1) <> MAX(%1)").arg(d.exato(k));
        if (!diferem.isEmpty())
            soPorLinha += QStringLiteral(" + CASE WHEN %1 THEN 1 ELSE 0 END").arg(diferem.join(QStringLiteral(" OR ")));
    }
    return QStringLiteral("SELECT L.K%1 AS DIA, COUNT(*) AS N, %2 AS S FROM (SELECT %3 FROM %4%5) L GROUP BY %6")
        .arg(QString::number(dia), soPorLinha, colunas.join(virgula), m_descricao.linhas, filtros(),
             chave.join(virgula));
}

QStringList TextosConjunto::valoresEscritos() const
{
    // A key's first row, or with the option the key's last row carrying the sum under the key
    // (the first row's: comOrdemDaChave); both prices from the one the source gives.
    QStringList valores;
    for (const QString &coluna : Tabelas::chaveMvGeral())
        valores << QStringLiteral("F.") + coluna;
    valores << (m_filtro.acumula ? QStringLiteral("F.SOMA") : QStringLiteral("F.QUANTIDADE"))
            << QStringLiteral("F.PRECO") << QStringLiteral("F.PRECO");
    return valores;
}

QString TextosConjunto::ordemListada() const
{
    const Dialeto &d = dialetoDe(m_motor);
    QStringList ordem;
    for (qsizetype i = 1; i <= m_descricao.ordem.size(); ++i)
        ordem << termoDeOrdem(d, QStringLiteral("F.O%1").arg(i), m_descricao.ordem.at(i - 1).section(QLatin1Char('.'), 1));
    return QStringLiteral(" ORDER BY ") + ordem.join(virgula);
}

QStringList TextosConjunto::colunasListadas() const
{
    QStringList colunas = Tabelas::chaveMvGeral();
    colunas << QStringLiteral("QUANTIDADE") << QStringLiteral("PRECO") << QStringLiteral("ORDEM_CHAVE");
    for (const QString &coluna : Tabelas::chaveDeOrigem(m_descricao.tabelaOrigem))
        colunas << QStringLiteral("ORIGEM_") + coluna;
    return colunas;
}

QStringList TextosConjunto::colunasParaGravar() const
{
    // The stated order, and with the option the key's sum.
    QStringList colunas;
    for (qsizetype i = 1; i <= m_descricao.ordem.size(); ++i)
        colunas << QStringLiteral("O%1").arg(i);
    if (m_filtro.acumula)
        colunas << QStringLiteral("TOTAL_CHAVE") << QStringLiteral("SOMA");
    return colunas;
}

QString TextosConjunto::escritas(bool primeiraDeCada, Escrita escrita) const
{
    // The insert writes valoresEscritos(); the listing shows every row of the keys that the
    // option adds to, each with its own values, as row by row meets them, and, when the insert
    // writes from it (listagemGravando), carries what it needs: the order and the key's sum.
    const bool listagem = escrita != Escrita::Insercao;
    const bool todasDaChave = listagem && m_filtro.acumula;
    QStringList valores;
    if (listagem) {
        // Without the ordering every row is the first of its key.
        for (const QString &coluna : colunasListadas())
            valores << (coluna == QLatin1String("ORDEM_CHAVE") && !primeiraDeCada ? QStringLiteral("1 AS ORDEM_CHAVE")
                                                                                 : QStringLiteral("F.") + coluna);
    } else {
        valores = valoresEscritos();
    }
    if (escrita == Escrita::ListagemGravando)
        valores << prefixadas("F", colunasParaGravar());
    QString condicao = ausente("F");
    if (primeiraDeCada && !todasDaChave)
        condicao = QStringLiteral("F.ORDEM_CHAVE = %1 AND %2")
                       .arg(m_filtro.acumula ? QStringLiteral("F.TOTAL_CHAVE") : QStringLiteral("1"), condicao);
    return QStringLiteral("SELECT %1 FROM (%2) F WHERE %3")
        .arg(valores.join(virgula), primeiraDeCada ? comOrdemDaChave(listagem) : linhasComChave(listagem),
             condicao);
}

QStringList TextosConjunto::dias() const
{
    const QString dia = dialetoDe(m_motor).dia(m_descricao.periodo);
    QString colunas = dia + QStringLiteral(" AS DIA");
    QString agrupamento = dia;
    if (temCabecalhos()) {
        // Each code as stored: the gate compares them exactly, where Firebird's grouping
        // would merge '1102 ' with '1102' (and a case-blind collation 'x1' with 'X1').
        colunas += virgula + QStringLiteral("MIN(%1) AS CODOPER").arg(m_descricao.operacao);
        agrupamento += virgula + dialetoDe(m_motor).exato(m_descricao.operacao);
    }
    QString onde = QStringLiteral(" WHERE ") + periodo();
    if (!m_filtro.tipo.isEmpty())
        onde += QStringLiteral(" AND %1 = :PTIPO").arg(m_descricao.tipo);
    return {QStringLiteral("SELECT %1, COUNT(*) AS LINHAS FROM %2").arg(colunas, m_descricao.cabecalhos), onde,
            QStringLiteral("GROUP BY %1 ORDER BY 1").arg(agrupamento)};
}

QString TextosConjunto::porDia() const
{
    // The items in one pass, grouped by key and then by day; the headers apart.
    QString texto = QStringLiteral("SELECT G.DIA AS DIA, SUM(G.N) AS LINHAS, %1 AS REPETIDAS, "
                                   "SUM(G.S) AS SO_POR_LINHA FROM (%2) G GROUP BY G.DIA")
                        .arg(m_contaRepetidas ? QStringLiteral("SUM(G.N - 1)") : QStringLiteral("0"),
                             linhasPorChave());
    if (!m_descricao.cabecalhoSoPorLinha.isEmpty())
        texto += QStringLiteral(" UNION ALL SELECT %1 AS DIA, 0 AS LINHAS, 0 AS REPETIDAS, COUNT(*) AS SO_POR_LINHA "
                                "FROM %2%3 AND (%4) GROUP BY %1")
                     .arg(dialetoDe(m_motor).dia(m_descricao.periodo), m_descricao.cabecalhos, filtros(),
                          m_descricao.cabecalhoSoPorLinha.join(QStringLiteral(" OR ")));
    return texto;
}

QString TextosConjunto::contagemDaOpcao() const
{
    return QStringLiteral("SELECT COUNT(*) AS LINHAS, SUM(CASE WHEN F.ORDEM_CHAVE = F.TOTAL_CHAVE AND %1 "
                          "THEN F.TOTAL_CHAVE ELSE 0 END) AS NOVAS FROM (%2) F")
        .arg(ausente("F"), comOrdemDaChave(false));
}

QString TextosConjunto::colunasEscritas() const
{
    return QStringLiteral("INSERT INTO MVGERAL (%1, QUANTIDADE, PRECOCUSTO, PRECOMEDIO)")
        .arg(Tabelas::chaveMvGeral().join(virgula));
}

QStringList TextosConjunto::insercao(bool primeiraDeCada) const
{
    return {colunasEscritas(), escritas(primeiraDeCada, Escrita::Insercao)};
}

QString TextosConjunto::linhaQueGrava() const
{
    // With the option a new key's last row, else every row listed.
    return m_filtro.acumula ? QStringLiteral("F.ORDEM_CHAVE = F.TOTAL_CHAVE") : QString();
}

QString TextosConjunto::gravacaoDaListagem(const QString &listadas) const
{
    const QString condicao = linhaQueGrava();
    return QStringLiteral("%1 SELECT %2 FROM %3 F%4")
        .arg(colunasEscritas(), valoresEscritos().join(virgula), listadas,
             condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao);
}

GravacaoDevolvendo TextosConjunto::gravacaoNoBloco(bool primeiraDeCada) const
{
    // The listing's order sorts every row before the first is written.
    return {escritas(primeiraDeCada, Escrita::ListagemGravando) + ordemListada(),
            {},
            {QStringLiteral("PDATAINI"), QStringLiteral("PDATAFIM")},
            QStringLiteral("%1 VALUES (%2)").arg(colunasEscritas(), valoresEscritos().join(virgula)),
            linhaQueGrava(),
            colunasListadas(),
            {}};
}

QString TextosConjunto::listagemGravando(bool primeiraDeCada) const
{
    // ESCRITAS (counted once) needs the insert done, and the sort every row, so no row comes
    // back before the insert has written all of its rows.
    return QStringLiteral("WITH LISTADAS AS MATERIALIZED (%1), GRAVADAS AS (%2 RETURNING 1) "
                          "SELECT %3, (SELECT COUNT(*) FROM GRAVADAS) AS %5 FROM LISTADAS F%4")
        .arg(escritas(primeiraDeCada, Escrita::ListagemGravando), gravacaoDaListagem(QStringLiteral("LISTADAS")),
             prefixadas("F", colunasListadas()).join(virgula), ordemListada(), colunaEscritas);
}

QStringList TextosConjunto::temporaria() const
{
    // Another source's, earlier in the transaction, goes. Columns without a type keep each
    // value as the select gives it.
    return {QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(tabelaListadas),
            QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                .arg(tabelaListadas, (colunasListadas() + colunasParaGravar()).join(virgula))};
}

QString TextosConjunto::esvaziarTemporaria() const
{
    return QStringLiteral("DELETE FROM temp.%1").arg(tabelaListadas);
}

QString TextosConjunto::listagemNaTemporaria(bool primeiraDeCada) const
{
    return QStringLiteral("INSERT INTO %1 %2").arg(tabelaListadas, escritas(primeiraDeCada, Escrita::ListagemGravando));
}

QString TextosConjunto::gravacaoDaTemporaria() const
{
    return gravacaoDaListagem(tabelaListadas);
}

QString TextosConjunto::listagemDaTemporaria() const
{
    return QStringLiteral("SELECT %1 FROM %2 F%3")
        .arg(prefixadas("F", colunasListadas()).join(virgula), tabelaListadas, ordemListada());
}
