/*
 * Writes a block's ledger rows and hands the caller the listing they came from, by one of two
 * paths that the dialect chooses. Either one statement writes and returns the rows as it goes, or
 * the listing is first put in a temporary table, written from there and then read back. Statements
 * are kept between calls, and esquecer must be called when the texts change, or the old ones would
 * go on running.
 */
#include "ListagemConjunto.h"

// The second factory holds a reference to textos and the first holds this object, so textos must
// outlive the object.
ListagemConjunto::ListagemConjunto(Conexao &conexao, const TextosConjunto &textos,
                                   std::function<void(Consulta &, const QDate &, const QDate &)> vincular)
    : m_conexao(conexao), m_textos(textos), m_vincular(std::move(vincular)),
      m_gravacao(conexao, [this](bool primeiraDeCada) { return gravacao(primeiraDeCada); }),
      m_naTemporaria(conexao,
                     [&textos](bool primeiraDeCada) { return QStringList{textos.listagemNaTemporaria(primeiraDeCada)}; })
{
}

ListagemConjunto::~ListagemConjunto() = default;

// m_temporariaCriada is left as it is: only the statements are dropped, so the next call does not
// try to create the temporary table a second time.
void ListagemConjunto::esquecer()
{
    for (ConsultasPorOrdem *consultas : {&m_gravacao, &m_naTemporaria})
        consultas->esquecer();
    m_daTemporaria.reset();
    m_daTemporariaListada.reset();
}

QStringList ListagemConjunto::gravacao(bool primeiraDeCada)
{
    const Dialeto &dialeto = dialetoDe(m_conexao.motor());
    if (dialeto.listagemGravada != Dialeto::ListagemGravada::NoBloco)
        return {m_textos.listagemGravando(primeiraDeCada)};
    // The select's columns as the engine types them, read from it run without values: no row.
    GravacaoDevolvendo gravacao = m_textos.gravacaoNoBloco(primeiraDeCada);
    Consulta selecao(m_conexao, {gravacao.selecao});
    gravacao.parametros = selecao.parametros();
    selecao.abrir();
    gravacao.descricao = selecao.registro();
    selecao.fechar();
    Consulta banco(m_conexao, {consultaSemInteiro64});
    banco.abrir();
    gravacao.semInteiro64 = banco.campoNumero(QStringLiteral("SEM_INTEIRO64")) != 0;
    banco.fechar();
    return dialeto.gravarDevolvendo(gravacao);
}

void ListagemConjunto::percorrer(Consulta &consulta, const Linha &linha)
{
    for (consulta.abrir(); !consulta.fim(); consulta.proximo())
        linha(consulta);
    consulta.fechar();
}

std::optional<int> ListagemConjunto::inserirListando(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                                     const Linha &linha)
{
    if (dialetoDe(m_conexao.motor()).listagemGravada == Dialeto::ListagemGravada::NaTemporaria)
        return pelaTemporaria(inicio, fim, primeiraDeCada, linha);
    Consulta &gravacao = m_gravacao.obter(primeiraDeCada);
    m_vincular(gravacao, inicio, fim);
    std::optional<int> escritas;
    const bool gravou = gravacao.percorrerNovas([&](const Consulta &listada) {
        // Overwritten with each row, so the last row's count is the one returned. With no row it
        // stays unset and the result is 0, which differs from the empty result of a refused key.
        escritas = int(listada.campoNumero(colunaEscritas));
        linha(listada);
    });
    if (!gravou)
        return std::nullopt;
    return escritas.value_or(0);
}

std::optional<int> ListagemConjunto::pelaTemporaria(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                                    const Linha &linha)
{
    if (!m_temporariaCriada) {
        for (const QString &comando : m_textos.temporaria())
            m_conexao.executarDireto(comando);
        // Set only after all the commands have run, so a failure among them makes the next call
        // start over.
        m_temporariaCriada = true;
    }
    // The table outlives the call; without this, the rows of an earlier span would be written and
    // listed again.
    m_conexao.executarDireto(m_textos.esvaziarTemporaria());
    Consulta &listagem = m_naTemporaria.obter(primeiraDeCada);
    m_vincular(listagem, inicio, fim);
    listagem.executar();
    if (!m_daTemporaria)
        m_daTemporaria = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.gravacaoDaTemporaria()});
    // On a refused key the return below comes before the listing is read, so on this path linha
    // gets no rows at all.
    const std::optional<int> escritas = m_daTemporaria->inserirNovas();
    if (!escritas)
        return std::nullopt;
    if (!m_daTemporariaListada)
        m_daTemporariaListada = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.listagemDaTemporaria()});
    percorrer(*m_daTemporariaListada, linha);
    return escritas;
}
