// gostop-sim: plays whole games on the rules core and prints a summary, or, with --score,
// runs the rules calculator.

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "match/calculator/score_calculator.h"
#include "match/sim/session.h"

// Runs either the score calculator or a batch of simulated games, chosen by the first argument
// alone. In the simulation path the command line fills the options, run_session plays the games,
// and its summary is printed and decides the exit status. That status is 0 only when the summary
// counts nothing broken, so a script can test it.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--score") {
    return gostop::match::run_score_calculator(args, std::cout);
  }

  CLI::App app{"Plays simulated Go-Stop games on the rules core and prints a summary"};
  std::int64_t games = 1000;
  std::uint64_t seed = 1;
  bool trace = false;
  bool no_views = false;
  gostop::match::EngineOptions options;
  app.add_option("--games", games, "number of games")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", seed, "seed of the deal and the automatic choices");
  app.add_flag("--trace", trace, "print the table snapshot after every step");
  app.add_option("--go-rate", options.go_rate, "chance of calling Go at a decision (0: always Stop)")
      ->check(CLI::Range(0.0, 1.0));
  bool quick = false;
  app.add_flag("--no-views", no_views, "play on the full table only, without both seats' views");
  app.add_flag("--quick", quick,
               "full table only, invariants checked after every step instead of after every record");
  app.add_flag("--seat1-client-played", options.seat1_client_played,
               "seat 1 is played as a disconnected opponent: first card of its hand, first choice, Stop");
  // The macro returns from main by itself after a bad option or --help, so no game starts with
  // half-read options.
  CLI11_PARSE(app, argc, argv);
  // --quick also turns the views off, even without --no-views.
  options.check_views = !no_views && !quick;
  options.check_each_move = !quick;

  // A null stream means no trace.
  const auto summary = gostop::match::run_session(games, seed, options, trace ? &std::cout : nullptr);
  summary.print(std::cout);
  return summary.broken == 0 ? 0 : 1;
}
