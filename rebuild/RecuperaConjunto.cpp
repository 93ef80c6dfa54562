#include "RecuperaConjunto.h"

#include "PlanoDeBlocos.h"

#include "sql/Datas.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>

namespace {

constexpr int recusasAtePorLinha = 3;

// The codes whose headers pass the gate, each asked once; the headers it stops are counted by
// contarParadas once the days that go row by row are known.
QStringList operacoesQuePassam(Execucao &execucao, const QList<DiaDaFonte> &dias)
{
    QSet<QString> codigos;
    for (const DiaDaFonte &dia : dias)
        codigos.insert(dia.codOper);
    QStringList passam;
    for (const QString &codigo : std::as_const(codigos))
        if (execucao.operacaoAtualizaEstoque(codigo, 0))
            passam << codigo;
    passam.sort();
    return passam;
}

// Counts the headers the gate stops on the days that go set-based; the row-by-row way counts
// those of its own days as it meets them.
void contarParadas(Execucao &execucao, const QList<DiaDaFonte> &dias, const QStringList &passam,
                   const QSet<QDate> &diasPorLinha)
{
    QHash<QString, int> paradas;
    for (const DiaDaFonte &dia : dias)
        if (!passam.contains(dia.codOper) && !diasPorLinha.contains(dia.dia))
            paradas[dia.codOper] += dia.linhas;
    for (auto it = paradas.cbegin(); it != paradas.cend(); ++it)
        execucao.operacaoAtualizaEstoque(it.key(), it.value());
}

Periodo periodoDoBloco(const BlocoDeDias &bloco)
{
    return {Datas::paraTexto(bloco.primeiro), Datas::paraTexto(bloco.ultimo)};
}

// Whether the block was written set-based; false when its insert was refused again and again:
// the block goes row by row then.
bool gravarBloco(Execucao &execucao, ComandosConjunto &comandos, const FiltroConjunto &filtro,
                 const QDate &inicio, const QDate &fim)
{
    if (comandos.nenhumaLinha())
        return true;
    execucao.garantirTransacao();
    const ComandosConjunto::Contagem contagem = comandos.contar(inicio, fim);
    // A check's rows of the try that writes, handed over once it has written them.
    LeitorListagem leitor(comandos.tabelaOrigem());
    QList<std::pair<AcaoPrevista::Tipo, LinhaMvGeral>> listadas;
    const auto listada = [&](const Consulta &linha) {
        listadas.append({leitor.inserePrimeira(linha) ? AcaoPrevista::Tipo::Inserir : AcaoPrevista::Tipo::Acumular,
                         leitor.linha(linha)});
    };
    const auto recomecar = [&] { listadas.clear(); };
    // Rows that another program writes meanwhile are waited for and then found present. The
    // insert writes all its rows or none, so once it runs no row of the span is missing. A
    // refusal that trying again does not cure comes from another program that goes on writing
    // the block's rows (each try meets one it committed since), or from another unique index of
    // the ledger that already holds the values: row by row tells the two apart, counting the
    // other program's rows as present, and stops on the other index; a check alike, having
    // listed none of the refused tries' rows.
    int inseridos = 0;
    int recusas = 0;
    bool porLinha = false;
    execucao.esperandoOutroPrograma([&] {
        const std::optional<int> escritas = execucao.entradas.verificacao
                                                ? comandos.inserirListando(inicio, fim, contagem, listada, recomecar)
                                                : comandos.inserir(inicio, fim, contagem);
        if (!escritas && ++recusas >= recusasAtePorLinha) {
            porLinha = true;
            return true;
        }
        inseridos = escritas.value_or(0);
        return escritas.has_value();
    });
    if (porLinha)
        return false;
    for (const auto &[tipo, linha] : std::as_const(listadas))
        execucao.registrar(tipo, linha);
    ResumoFonte &resumo = execucao.resumo;
    resumo.inseridos += inseridos;
    if (filtro.acumula) {
        // A new key's first row is inserted and the others add to it; the rows of keys that
        // were there before are left alone.
        resumo.acumulados += contagem.novas - inseridos;
        resumo.jaPresentes += contagem.linhas - contagem.novas;
    } else {
        resumo.jaPresentes += contagem.linhas - inseridos;
    }
    return true;
}

// The blocks of one span of days, each set-based or row by row as the plan says, or row by row
// where another program keeps writing its rows.
void gravarTrecho(Execucao &execucao, ComandosConjunto &comandos, const FiltroConjunto &filtro,
                  PlanoDeBlocos &plano, const RecuperacaoPorLinha &porLinha)
{
    while (!plano.terminou()) {
        execucao.verificarCancelamento();
        const BlocoDeDias bloco = plano.proximo();
        if (!bloco.porLinha) {
            execucao.progresso.cursorOcupado(true);
            QElapsedTimer relogio;
            relogio.start();
            const bool emConjunto = gravarBloco(execucao, comandos, filtro, bloco.primeiro, bloco.ultimo);
            plano.blocoLevou(relogio.elapsed());
            if (emConjunto)
                execucao.progresso.avancarBarraEm(bloco.linhas);
            execucao.progresso.cursorOcupado(false);
            if (emConjunto)
                continue;
        }
        // The gauge advances by each header there.
        porLinha.selecionar(periodoDoBloco(bloco));
        porLinha.percorrer();
    }
}

// Set-based, with its row-by-row days; nothing when the whole source must go row by row,
// with nothing written or shown.
std::optional<ResumoFonte> recuperarEmConjunto(Execucao &execucao, FonteMovimento fonte,
                                               const FiltroConjunto &filtro, const QString &status,
                                               const RecuperacaoPorLinha &porLinha)
{
    const auto inicio = Datas::lerData(execucao.entradas.periodo.dataIni);
    const auto fim = Datas::lerData(execucao.entradas.periodo.dataFim);
    if (!inicio || !fim)
        return std::nullopt;

    ComandosConjunto comandos(execucao.db.dbTercelo, fonte, filtro);
    const QList<DiaDaFonte> dias = comandos.dias(*inicio, *fim);
    // Which codes pass decides which rows need the row-by-row way.
    if (comandos.temCabecalhos()) {
        comandos.definirOperacoes(operacoesQuePassam(execucao, dias));
        if (comandos.tudoPorLinha())
            return std::nullopt;
    }
    execucao.resumo.emConjunto = true;
    int total = 0;
    for (const DiaDaFonte &dia : dias)
        total += dia.linhas;
    if (!execucao.iniciar(total, status))
        return execucao.concluir();

    execucao.garantirTransacao();
    comandos.planejarCadaExecucao();
    int limite = linhasPorBlocoInicial;
    const int linhasPorPassagem = execucao.entradas.linhasPorPassagem > 0 ? execucao.entradas.linhasPorPassagem
                                                                           : linhasPorPassagemInicial;
    for (PlanoDeBlocos passagens(dias, linhasPorPassagem, {}, milissegundosPorPassagem); !passagens.terminou();) {
        execucao.verificarCancelamento();
        const BlocoDeDias trecho = passagens.proximo();
        QList<DiaDaFonte> diasDoTrecho;
        for (const DiaDaFonte &dia : dias)
            if (dia.dia >= trecho.primeiro && dia.dia <= trecho.ultimo)
                diasDoTrecho << dia;
        QElapsedTimer relogio;
        relogio.start();
        const QSet<QDate> diasPorLinha = comandos.diasSoPorLinha(trecho.primeiro, trecho.ultimo);
        const qint64 passagem = relogio.elapsed();
        passagens.blocoLevou(passagem);
        if (comandos.temCabecalhos())
            contarParadas(execucao, diasDoTrecho, comandos.operacoes(), diasPorLinha);
        // The pass and the span's first block leave the gauge still together: that block gets
        // what the pass left of a block's time.
        const double resto = std::max(0.25, 1.0 - double(passagem) / milissegundosPorBloco);
        PlanoDeBlocos plano(diasDoTrecho, std::max(linhasPorBlocoMinimo, int(limite * resto)), diasPorLinha);
        gravarTrecho(execucao, comandos, filtro, plano, porLinha);
        limite = plano.limite();
    }
    // A cancel asked for during the last block still undoes the source.
    execucao.verificarCancelamento();
    return execucao.concluir();
}

} // namespace

ResumoFonte recuperarFonte(Execucao &execucao, FonteMovimento fonte, const FiltroConjunto &filtro,
                           const QString &status, const RecuperacaoPorLinha &porLinha)
{
    if (execucao.entradas.emConjunto())
        if (auto resumo = recuperarEmConjunto(execucao, fonte, filtro, status, porLinha))
            return *resumo;
    Consulta &selecao = porLinha.selecionar(execucao.entradas.periodo);
    if (execucao.iniciar(selecao, status))
        porLinha.percorrer();
    return execucao.concluir();
}
