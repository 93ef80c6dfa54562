#include "ComandosConjunto.h"

#include "sql/Datas.h"
#include "sql/Erros.h"
#include "TabelasMovimento.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString virgula = QStringLiteral(", ");

// The columns of the tables a source reads, as the driver reports them.
std::function<FormaCampo(const QString &, const QString &)> formasDasColunas(Conexao &conexao)
{
    auto conhecidas = std::make_shared<QHash<QString, QHash<QString, FormaCampo>>>();
    return [&conexao, conhecidas](const QString &tabela, const QString &coluna) {
        auto achada = conhecidas->constFind(tabela);
        if (achada == conhecidas->constEnd()) {
            QSqlQuery consulta(conexao.banco());
            if (!consulta.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela)))
                throw ErroBanco(consulta.lastError().text());
            QHash<QString, FormaCampo> formas;
            const QSqlRecord registro = consulta.record();
            for (int i = 0; i < registro.count(); ++i)
                formas.insert(registro.fieldName(i).toUpper(), conexao.formaDoCampo(registro.field(i)));
            achada = conhecidas->insert(tabela, formas);
        }
        return achada->value(coluna);
    };
}

QStringList prefixadas(const char *alias, const QStringList &colunas)
{
    QStringList resultado;
    for (const QString &coluna : colunas)
        resultado << QLatin1String(alias) + QLatin1Char('.') + coluna;
    return resultado;
}

// Whether a value of the statements is one text literal.
bool literal(const QString &valor)
{
    return valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\''))
        && valor.count(QLatin1Char('\'')) == 2;
}

// The key values as the ledger's columns compare them, where the engine would compare a value
// computed from a source column otherwise (Dialeto::colacoes): on a case-blind ledger 'p3' and
// 'P3' are one key to the probe and to the ledger's unique key, and so to the grouping.
void comoNoLivro(Conexao &conexao, QStringList &chave)
{
    const auto colacoes = dialetoDe(conexao.motor()).colacoes;
    if (!colacoes)
        return;
    QSqlQuery consulta(conexao.banco());
    if (!consulta.exec(colacoes(QStringLiteral("MVGERAL"), Tabelas::chaveMvGeral())) || !consulta.next())
        throw ErroBanco(consulta.lastError().text());
    for (qsizetype i = 0; i < chave.size(); ++i) {
        const QString colacao = consulta.value(int(i)).toString();
        if (colacao != QLatin1String("BINARY") && !literal(chave.at(i)))
            chave[i] = QStringLiteral("(%1) COLLATE %2").arg(chave.at(i), colacao);
    }
}

} // namespace

ComandosConjunto::ComandosConjunto(Conexao &conexao, FonteMovimento fonte, FiltroConjunto filtro)
    : m_conexao(conexao), m_filtro(std::move(filtro)),
      m_descricao(EscritaConjunto(conexao.motor(), formasDasColunas(conexao)).descrever(fonte))
{
    if (m_descricao.tipo.isEmpty())
        m_filtro.tipo.clear();
    comoNoLivro(conexao, m_descricao.chave);
}

ComandosConjunto::~ComandosConjunto() = default;

QString ComandosConjunto::periodo() const
{
    return Datas::condicaoDias(m_descricao.periodo, QStringLiteral("PDATAINI"), QStringLiteral("PDATAFIM"));
}

QString ComandosConjunto::filtros() const
{
    QString texto = QStringLiteral(" WHERE ") + periodo();
    if (!m_filtro.tipo.isEmpty())
        texto += QStringLiteral(" AND %1 = :PTIPO").arg(m_descricao.tipo);
    if (temCabecalhos() && m_operacoes.size() > 0) {
        QStringList parametros;
        for (qsizetype i = 1; i <= m_operacoes.size(); ++i)
            parametros << QStringLiteral(":POPER%1").arg(i);
        texto += QStringLiteral(" AND %1 IN (%2)").arg(m_descricao.operacao, parametros.join(virgula));
    }
    return texto;
}

void ComandosConjunto::vincular(Consulta &consulta, const QDate &inicio, const QDate &fim) const
{
    consulta.bind(QStringLiteral("PDATAINI"), Datas::dataHora(inicio));
    consulta.bind(QStringLiteral("PDATAFIM"), Datas::fimDoDia(fim));
    const QStringList parametros = consulta.parametros();
    if (parametros.contains(QStringLiteral("PTIPO")))
        consulta.bind(QStringLiteral("PTIPO"), m_filtro.tipo);
    for (qsizetype i = 0; i < m_operacoes.size(); ++i)
        if (parametros.contains(QStringLiteral("POPER%1").arg(i + 1)))
            consulta.bind(QStringLiteral("POPER%1").arg(i + 1), m_operacoes.at(i));
}

QList<DiaDaFonte> ComandosConjunto::dias(const QDate &inicio, const QDate &fim)
{
    if (!m_dias) {
        const QString dia = dialetoDe(m_conexao.motor()).dia(m_descricao.periodo);
        QString colunas = dia + QStringLiteral(" AS DIA");
        QString agrupamento = dia;
        if (temCabecalhos()) {
            // Each code as stored: the gate compares them exactly, where Firebird's grouping
            // would merge '1102 ' with '1102' (and a case-blind collation 'x1' with 'X1').
            colunas += virgula + QStringLiteral("MIN(%1) AS CODOPER").arg(m_descricao.operacao);
            agrupamento += virgula + dialetoDe(m_conexao.motor()).exato(m_descricao.operacao);
        }
        QString onde = QStringLiteral(" WHERE ") + periodo();
        if (!m_filtro.tipo.isEmpty())
            onde += QStringLiteral(" AND %1 = :PTIPO").arg(m_descricao.tipo);
        m_dias = std::make_unique<Consulta>(
            m_conexao, QStringList{QStringLiteral("SELECT %1, COUNT(*) AS LINHAS FROM %2").arg(colunas, m_descricao.cabecalhos),
                                   onde, QStringLiteral("GROUP BY %1 ORDER BY 1").arg(agrupamento)});
    }
    vincular(*m_dias, inicio, fim);
    m_dias->abrir();
    QList<DiaDaFonte> resultado;
    for (; !m_dias->fim(); m_dias->proximo())
        resultado.append({m_dias->campoDataHora(QStringLiteral("DIA")).date(),
                          temCabecalhos() ? m_dias->campoTexto(QStringLiteral("CODOPER")) : QString(),
                          int(m_dias->campoNumero(QStringLiteral("LINHAS")))});
    m_dias->fechar();
    for (const DiaDaFonte &dia : resultado)
        m_codigos.insert(dia.codOper);
    return resultado;
}

void ComandosConjunto::planejarCadaExecucao()
{
    const QString &comando = dialetoDe(m_conexao.motor()).planoACadaExecucao;
    if (comando.isEmpty())
        return;
    // Run as it is: PostgreSQL prepares no SET.
    m_conexao.executarDireto(comando);
}

void ComandosConjunto::definirOperacoes(const QStringList &codigos)
{
    m_operacoes = codigos;
    // The statements select the headers of the passing codes with SQL's equality, which may
    // also take a code the gate stops: the same but for trailing blanks (Firebird) or letter
    // case (a case-blind collation).
    const auto comparavel = [](QString codigo) {
        while (codigo.endsWith(QLatin1Char(' ')))
            codigo.chop(1);
        return codigo.toCaseFolded();
    };
    QSet<QString> passam;
    for (const QString &codigo : codigos)
        passam.insert(comparavel(codigo));
    m_operacoesConfundiveis = false;
    for (const QString &codigo : std::as_const(m_codigos))
        if (!codigos.contains(codigo) && passam.contains(comparavel(codigo)))
            m_operacoesConfundiveis = true;
    m_soPorLinha.reset();
    m_contagem.reset();
    m_insercao.reset();
    m_insercaoSimples.reset();
    m_listagem.reset();
    m_listagemSimples.reset();
}

QSet<QDate> ComandosConjunto::diasSoPorLinha(const QDate &inicio, const QDate &fim)
{
    m_porDia.clear();
    if (nenhumaLinha())
        return {};
    if (!m_soPorLinha) {
        // By day: the rows and repeated keys (what contar() adds up for a block) and the rows
        // that only row by row handles exactly, in one pass over the items, and the headers
        // that only row by row handles.
        QStringList texto{QStringLiteral("SELECT G.DIA AS DIA, SUM(G.N) AS LINHAS, SUM(G.N - 1) AS REPETIDAS, "
                                         "SUM(G.S) AS SO_POR_LINHA FROM (%1) G GROUP BY G.DIA")
                              .arg(linhasPorChave())};
        if (!m_descricao.cabecalhoSoPorLinha.isEmpty()) {
            const QString dia = dialetoDe(m_conexao.motor()).dia(m_descricao.periodo);
            texto << QStringLiteral("UNION ALL")
                  << QStringLiteral("SELECT %1 AS DIA, 0 AS LINHAS, 0 AS REPETIDAS, COUNT(*) AS SO_POR_LINHA "
                                    "FROM %2%3 AND (%4) GROUP BY %1")
                         .arg(dia, m_descricao.cabecalhos, filtros(),
                              m_descricao.cabecalhoSoPorLinha.join(QStringLiteral(" OR ")));
        }
        m_soPorLinha = std::make_unique<Consulta>(m_conexao, texto);
    }
    vincular(*m_soPorLinha, inicio, fim);
    QSet<QDate> dias;
    for (m_soPorLinha->abrir(); !m_soPorLinha->fim(); m_soPorLinha->proximo()) {
        const QDate dia = m_soPorLinha->campoDataHora(QStringLiteral("DIA")).date();
        Contagem &contagem = m_porDia[dia];
        contagem.linhas += int(m_soPorLinha->campoNumero(QStringLiteral("LINHAS")));
        contagem.repetidas += int(m_soPorLinha->campoNumero(QStringLiteral("REPETIDAS")));
        if (m_soPorLinha->campoNumero(QStringLiteral("SO_POR_LINHA")) > 0)
            dias.insert(dia);
    }
    m_soPorLinha->fechar();
    return dias;
}

QString ComandosConjunto::linhasComChave(bool comOrigem) const
{
    QStringList colunas;
    const QStringList &nomes = Tabelas::chaveMvGeral();
    for (qsizetype i = 0; i < nomes.size(); ++i)
        colunas << m_descricao.chave.at(i) + QStringLiteral(" AS ") + nomes.at(i);
    colunas << m_descricao.quantidade + QStringLiteral(" AS QUANTIDADE");
    colunas << (m_descricao.preco.isEmpty()
                    ? QStringLiteral("CAST(NULL AS %1)").arg(dialetoDe(m_conexao.motor()).real)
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

QString ComandosConjunto::comOrdemDaChave(bool comOrigem) const
{
    const Dialeto &d = dialetoDe(m_conexao.motor());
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
    if (m_filtro.acumula)
        // The key as its first row writes it, as the row-by-row rebuild inserts it: the rows
        // of one key may differ where the database's equality does not see it ('P1 ' and 'P1'
        // on Firebird, 'p3' and 'P3' under a case-blind collation).
        for (const QString &coluna : Tabelas::chaveMvGeral())
            colunas += QStringLiteral(", FIRST_VALUE(L.%1) OVER (%2) AS PRIMEIRO_%1").arg(coluna, emOrdem);
    return QStringLiteral("SELECT %1 FROM (%2) L").arg(colunas, linhasComChave(comOrigem));
}

QString ComandosConjunto::ausente(const char *alias) const
{
    // A ledger row is present for its day whatever its time of day, as the row-by-row probe
    // finds it (SondaMvGeral.h).
    const QString dia = QLatin1String(alias) + QStringLiteral(".DT_MOVIMENTO");
    QStringList condicoes;
    for (const QString &coluna : Tabelas::chaveMvGeral())
        condicoes << (coluna == QLatin1String("DT_MOVIMENTO")
                          ? QStringLiteral("M.DT_MOVIMENTO >= %1 AND M.DT_MOVIMENTO < %2")
                                .arg(dia, dialetoDe(m_conexao.motor()).diaSeguinte(dia))
                          : QStringLiteral("M.%1 = %2.%1").arg(coluna, QLatin1String(alias)));
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM MVGERAL M WHERE %1)").arg(condicoes.join(QStringLiteral(" AND ")));
}

QString ComandosConjunto::linhasPorChave() const
{
    // Only the key values that vary from row to row group anything; the engine sorts less
    // without the literals, the same on every row. The key's day is one of them.
    QStringList colunas, chave;
    const qsizetype dia = Tabelas::chaveMvGeral().indexOf(QStringLiteral("DT_MOVIMENTO"));
    for (qsizetype i = 0; i < m_descricao.chave.size(); ++i) {
        if (literal(m_descricao.chave.at(i)))
            continue;
        colunas << m_descricao.chave.at(i) + QStringLiteral(" AS K%1").arg(i);
        chave << QStringLiteral("L.K%1").arg(i);
    }
    colunas << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS S")
                   .arg(m_descricao.linhaSoPorLinha.join(QStringLiteral(" OR ")));
    return QStringLiteral("SELECT L.K%1 AS DIA, COUNT(*) AS N, SUM(L.S) AS S FROM (SELECT %2 FROM %3%4) L GROUP BY %5")
        .arg(QString::number(dia), colunas.join(virgula), m_descricao.linhas, filtros(), chave.join(virgula));
}

ComandosConjunto::Contagem ComandosConjunto::contar(const QDate &inicio, const QDate &fim)
{
    if (nenhumaLinha())
        return {};
    if (!m_filtro.acumula) {
        // Facts of the source alone, known by day since diasSoPorLinha().
        Contagem contagem;
        for (auto it = m_porDia.cbegin(); it != m_porDia.cend(); ++it)
            if (it.key() >= inicio && it.key() <= fim) {
                contagem.linhas += it->linhas;
                contagem.repetidas += it->repetidas;
            }
        return contagem;
    }
    // What the ledger lacks, asked right before the block's insert.
    if (!m_contagem)
        m_contagem = std::make_unique<Consulta>(
            m_conexao, QStringList{QStringLiteral("SELECT COUNT(*) AS LINHAS, SUM(CASE WHEN F.ORDEM_CHAVE = "
                                                  "F.TOTAL_CHAVE AND %1 THEN F.TOTAL_CHAVE ELSE 0 END) AS NOVAS FROM (%2) F")
                                       .arg(ausente("F"), comOrdemDaChave(false))});
    vincular(*m_contagem, inicio, fim);
    m_contagem->abrir();
    const Contagem contagem{int(m_contagem->campoNumero(QStringLiteral("LINHAS"))),
                            int(m_contagem->campoNumero(QStringLiteral("NOVAS"))), 1};
    m_contagem->fechar();
    return contagem;
}

QString ComandosConjunto::escritas(bool primeiraDeCada, bool listagem) const
{
    // The insert writes a key's first row, or with the option the key's last row carrying the
    // sum, under the key as the first row gives it; the listing shows every row of the keys
    // that the option adds to, each with its own values, as row by row meets them.
    const bool todasDaChave = listagem && m_filtro.acumula;
    QStringList valores;
    for (const QString &coluna : Tabelas::chaveMvGeral())
        valores << (m_filtro.acumula && !listagem ? QStringLiteral("F.PRIMEIRO_") : QStringLiteral("F.")) + coluna;
    valores << (m_filtro.acumula && !listagem ? QStringLiteral("F.SOMA") : QStringLiteral("F.QUANTIDADE"))
            << QStringLiteral("F.PRECO");
    if (listagem) {
        valores << (primeiraDeCada ? QStringLiteral("F.ORDEM_CHAVE") : QStringLiteral("1 AS ORDEM_CHAVE"));
        for (const QString &coluna : Tabelas::chaveDeOrigem(m_descricao.tabelaOrigem))
            valores << QStringLiteral("F.ORIGEM_") + coluna;
    } else {
        valores << QStringLiteral("F.PRECO");
    }
    QString condicao = ausente("F");
    if (primeiraDeCada && !todasDaChave)
        condicao = QStringLiteral("F.ORDEM_CHAVE = %1 AND %2")
                       .arg(m_filtro.acumula ? QStringLiteral("F.TOTAL_CHAVE") : QStringLiteral("1"), condicao);
    QString texto = QStringLiteral("SELECT %1 FROM (%2) F WHERE %3")
                        .arg(valores.join(virgula),
                             primeiraDeCada ? comOrdemDaChave(listagem) : linhasComChave(listagem), condicao);
    if (listagem) {
        const Dialeto &d = dialetoDe(m_conexao.motor());
        QStringList ordem;
        for (qsizetype i = 1; i <= m_descricao.ordem.size(); ++i)
            ordem << termoDeOrdem(d, QStringLiteral("F.O%1").arg(i),
                                  m_descricao.ordem.at(i - 1).section(QLatin1Char('.'), 1));
        texto += QStringLiteral(" ORDER BY ") + ordem.join(virgula);
    }
    return texto;
}

std::optional<int> ComandosConjunto::inserir(const QDate &inicio, const QDate &fim, const Contagem &contagem)
{
    if (nenhumaLinha())
        return 0;
    // Without two rows of one key the first of each is every row: no ordering to pay for.
    const bool primeiraDeCada = contagem.repetidas > 0 || m_filtro.acumula;
    std::unique_ptr<Consulta> &insercao = primeiraDeCada ? m_insercao : m_insercaoSimples;
    if (!insercao)
        insercao = std::make_unique<Consulta>(
            m_conexao,
            QStringList{QStringLiteral("INSERT INTO MVGERAL (%1, QUANTIDADE, PRECOCUSTO, PRECOMEDIO)")
                            .arg(Tabelas::chaveMvGeral().join(virgula)),
                        escritas(primeiraDeCada, false)});
    vincular(*insercao, inicio, fim);
    return insercao->inserirNovas();
}

void ComandosConjunto::listar(const QDate &inicio, const QDate &fim, const Contagem &contagem,
                              const std::function<void(const Consulta &)> &linha)
{
    if (nenhumaLinha())
        return;
    const bool primeiraDeCada = contagem.repetidas > 0 || m_filtro.acumula;
    std::unique_ptr<Consulta> &listagem = primeiraDeCada ? m_listagem : m_listagemSimples;
    if (!listagem)
        listagem = std::make_unique<Consulta>(m_conexao, QStringList{escritas(primeiraDeCada, true)});
    vincular(*listagem, inicio, fim);
    for (listagem->abrir(); !listagem->fim(); listagem->proximo())
        linha(*listagem);
    listagem->fechar();
}
