#include "ListagemConjunto.h"

ListagemConjunto::ListagemConjunto(Conexao &conexao, const TextosConjunto &textos,
                                   std::function<void(Consulta &, const QDate &, const QDate &)> vincular)
    : m_conexao(conexao), m_textos(textos), m_vincular(std::move(vincular))
{
}

ListagemConjunto::~ListagemConjunto() = default;

void ListagemConjunto::esquecer()
{
    for (std::unique_ptr<Consulta> *consulta : {&m_listagem, &m_listagemSimples, &m_gravacao, &m_gravacaoSimples,
                                                &m_naTemporaria, &m_naTemporariaSimples, &m_daTemporaria,
                                                &m_daTemporariaListada})
        consulta->reset();
}

bool ListagemConjunto::listaAoInserir() const
{
    return dialetoDe(m_conexao.motor()).listagemGravada != Dialeto::ListagemGravada::Antes;
}

void ListagemConjunto::percorrer(Consulta &consulta, const Linha &linha)
{
    for (consulta.abrir(); !consulta.fim(); consulta.proximo())
        linha(consulta);
    consulta.fechar();
}

void ListagemConjunto::listar(const QDate &inicio, const QDate &fim, bool primeiraDeCada, const Linha &linha)
{
    std::unique_ptr<Consulta> &listagem = primeiraDeCada ? m_listagem : m_listagemSimples;
    if (!listagem)
        listagem = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.listagem(primeiraDeCada)});
    m_vincular(*listagem, inicio, fim);
    percorrer(*listagem, linha);
}

std::optional<int> ListagemConjunto::inserirListando(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                                     const Linha &linha)
{
    if (dialetoDe(m_conexao.motor()).listagemGravada == Dialeto::ListagemGravada::NaTemporaria)
        return pelaTemporaria(inicio, fim, primeiraDeCada, linha);
    std::unique_ptr<Consulta> &gravacao = primeiraDeCada ? m_gravacao : m_gravacaoSimples;
    if (!gravacao)
        gravacao = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.listagemGravando(primeiraDeCada)});
    m_vincular(*gravacao, inicio, fim);
    std::optional<int> escritas;
    const bool gravou = gravacao->percorrerNovas([&](const Consulta &listada) {
        if (!escritas)
            escritas = int(listada.campoNumero(QStringLiteral("ESCRITAS")));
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
        m_temporariaCriada = true;
    }
    m_conexao.executarDireto(m_textos.esvaziarTemporaria());
    std::unique_ptr<Consulta> &listagem = primeiraDeCada ? m_naTemporaria : m_naTemporariaSimples;
    if (!listagem)
        listagem = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.listagemNaTemporaria(primeiraDeCada)});
    m_vincular(*listagem, inicio, fim);
    listagem->executar();
    if (!m_daTemporaria)
        m_daTemporaria = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.gravacaoDaTemporaria()});
    const std::optional<int> escritas = m_daTemporaria->inserirNovas();
    if (!escritas)
        return std::nullopt;
    if (!m_daTemporariaListada)
        m_daTemporariaListada = std::make_unique<Consulta>(m_conexao, QStringList{m_textos.listagemDaTemporaria()});
    percorrer(*m_daTemporariaListada, linha);
    return escritas;
}
