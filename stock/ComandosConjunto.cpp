#include "ComandosConjunto.h"

#include "sql/Datas.h"
#include "sql/Erros.h"
#include "TabelasMovimento.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The columns of the tables a source reads, as the driver reports them.
std::function<FormaCampo(const QString &, const QString &)> formasDasColunas(Conexao &conexao)
{
    auto conhecidas = std::make_shared<QHash<QString, QHash<QString, FormaCampo>>>();
    return [&conexao, conhecidas](const QString &tabela, const QString &coluna) {
        auto achada = conhecidas->constFind(tabela);
        if (achada == conhecidas->constEnd()) {
            const auto chamada = conexao.vigiar();
            QSqlQuery consulta(conexao.banco());
            if (!consulta.exec(conexao.noBanco(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela))))
                throw conexao.erroDoServidor(consulta.lastError());
            QHash<QString, FormaCampo> formas;
            const QSqlRecord registro = consulta.record();
            for (int i = 0; i < registro.count(); ++i)
                formas.insert(registro.fieldName(i).toUpper(), conexao.formaDoCampo(registro.field(i)));
            achada = conhecidas->insert(tabela, formas);
        }
        return achada->value(coluna);
    };
}

// The key values as the ledger's columns compare them, where the engine would compare a value
// computed from a source column otherwise (Dialeto::colacoes): on a case-blind ledger 'p3' and
// 'P3' are one key to the probe and to the ledger's unique key, and so to the grouping.
DescricaoFonte descricaoNoLivro(Conexao &conexao, FonteMovimento fonte, const ChaveDoLivro &livro)
{
    DescricaoFonte descricao = EscritaConjunto(conexao.motor(), formasDasColunas(conexao)).descrever(fonte);
    for (qsizetype i = 0; i < livro.colacoes.size(); ++i)
        if (livro.colacoes.at(i) != QLatin1String("BINARY") && !literalDeTexto(descricao.chave.at(i)))
            descricao.chave[i] = QStringLiteral("(%1) COLLATE %2").arg(descricao.chave.at(i), livro.colacoes.at(i));
    return descricao;
}

} // namespace

ComandosConjunto::ComandosConjunto(Conexao &conexao, FonteMovimento fonte, FiltroConjunto filtro)
    : m_conexao(conexao), m_livro(lerChaveDoLivro(conexao)),
      m_textos(conexao.motor(), std::move(filtro), descricaoNoLivro(conexao, fonte, m_livro), !m_livro.unica),
      m_insercao(conexao, [this](bool primeiraDeCada) { return m_textos.insercao(primeiraDeCada); }),
      m_listagem(conexao, m_textos,
                 [this](Consulta &consulta, const QDate &inicio, const QDate &fim) { vincular(consulta, inicio, fim); })
{
}

ComandosConjunto::~ComandosConjunto() = default;

QList<bool> ComandosConjunto::formas(const Contagem &contagem) const
{
    // Without two rows of one key the first of each is every row: no ordering to pay for. A
    // unique key of the ledger refuses the plain insert when two rows of one missing key would
    // both be written; when it takes it, no missing key had two and the plain insert wrote what
    // the ordered one writes.
    if (m_textos.filtro().acumula)
        return {true};
    if (m_livro.unica)
        return {false, true};
    return {contagem.repetidas > 0};
}

void ComandosConjunto::vincular(Consulta &consulta, const QDate &inicio, const QDate &fim) const
{
    consulta.bind(QStringLiteral("PDATAINI"), Datas::dataHora(inicio));
    consulta.bind(QStringLiteral("PDATAFIM"), Datas::fimDoDia(fim));
    const QStringList parametros = consulta.parametros();
    if (parametros.contains(QStringLiteral("PTIPO")))
        consulta.bind(QStringLiteral("PTIPO"), m_textos.filtro().tipo);
    for (qsizetype i = 0; i < m_operacoes.size(); ++i)
        if (parametros.contains(QStringLiteral("POPER%1").arg(i + 1)))
            consulta.bind(QStringLiteral("POPER%1").arg(i + 1), m_operacoes.at(i));
}

QList<DiaDaFonte> ComandosConjunto::dias(const QDate &inicio, const QDate &fim)
{
    if (!m_dias)
        m_dias = std::make_unique<Consulta>(m_conexao, m_textos.dias());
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
    m_textos.definirOperacoes(codigos.size());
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
    m_insercao.esquecer();
    m_listagem.esquecer();
}

QSet<QDate> ComandosConjunto::diasSoPorLinha(const QDate &inicio, const QDate &fim)
{
    m_porDia.clear();
    if (nenhumaLinha())
        return {};
    if (!m_soPorLinha)
        m_soPorLinha = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.porDia()});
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

ComandosConjunto::Contagem ComandosConjunto::contar(const QDate &inicio, const QDate &fim)
{
    if (nenhumaLinha())
        return {};
    if (!m_textos.filtro().acumula) {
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
            m_conexao, QStringList{m_textos.contagemDaOpcao()});
    vincular(*m_contagem, inicio, fim);
    m_contagem->abrir();
    const Contagem contagem{int(m_contagem->campoNumero(QStringLiteral("LINHAS"))),
                            int(m_contagem->campoNumero(QStringLiteral("NOVAS"))), 1};
    m_contagem->fechar();
    return contagem;
}

std::optional<int> ComandosConjunto::emCadaForma(const Contagem &contagem,
                                                 const std::function<std::optional<int>(bool)> &inserirNaForma) const
{
    std::optional<int> escritas;
    for (const bool primeiraDeCada : formas(contagem))
        if ((escritas = inserirNaForma(primeiraDeCada)))
            break;
    return escritas;
}

std::optional<int> ComandosConjunto::inserirNaForma(const QDate &inicio, const QDate &fim, bool primeiraDeCada)
{
    Consulta &insercao = m_insercao.obter(primeiraDeCada);
    vincular(insercao, inicio, fim);
    return insercao.inserirNovas();
}

std::optional<int> ComandosConjunto::inserir(const QDate &inicio, const QDate &fim, const Contagem &contagem)
{
    if (nenhumaLinha())
        return 0;
    return emCadaForma(contagem, [&](bool primeiraDeCada) { return inserirNaForma(inicio, fim, primeiraDeCada); });
}

std::optional<int> ComandosConjunto::inserirListando(const QDate &inicio, const QDate &fim,
                                                     const Contagem &contagem,
                                                     const std::function<void(const Consulta &)> &linha,
                                                     const std::function<void()> &recomecar)
{
    if (nenhumaLinha())
        return 0;
    return emCadaForma(contagem, [&](bool primeiraDeCada) {
        recomecar();
        return m_listagem.inserirListando(inicio, fim, primeiraDeCada, linha);
    });
}
