/* Independent reference implementation of the crossbar calculation, written
 * apart from the engine so tests can compare the two bit for bit.
 * Plain C11; the extended evaluation uses long double (x87, 64-bit
 * significand). */
#ifndef RIGEL_ORACLE_H
#define RIGEL_ORACLE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  int length_cm, load_kn; /* 32-bit ints as typed */
  int grade_index;        /* 0..5 list item, or -1 for none */
  const char* grade_text; /* the grade field's text, any length; NULL means
                             the item's own text (or "" with no item) */
  int two_rows;           /* 0 = one row (a = 0.075), 1 = two rows (a = 0.05) */
  const char* separator;  /* decimal separator for the report text, e.g. ","
                             (NULL means ",") */
} oracle_input;

typedef struct {
  int error;                                     /* 0 ok, 1 the range error */
  const char* error_text;                        /* the exact range message when error == 1 */
  int rejected_trials;                           /* number of rejected trials of the search */
  double height_add, stirrup_step, rebar_offset; /* final state */
  double moment, height, width, volume, steel_area, shear, step_force, shear_rest,
      step_force_req;
  int bar_diameter; /* chosen bar in mm, 0 when the fallback line applies */
  char* lines[19];  /* the 19 report lines, UTF-8, malloc'd (NULL on error) */
} oracle_result;

/* Runs one calculation from a fresh state; returns out->error. */
int oracle_run(const oracle_input* in, oracle_result* out);
void oracle_free(oracle_result* out);

/* One trial of the sizing search, for checking the oracle's own search. */
typedef struct {
  double height_add, stirrup_step; /* the state the trial started from */
  double height, width, alpha_m;
  double qsw_step, qsw_min; /* condition 2, when reached */
  double qb, rest, qsw_req; /* condition 3, when reached */
  int failed;               /* 0 accepted, 1 moment, 2 minimum stirrups, 3 shear */
} oracle_trial;

/* Runs the search of in and records its first capacity trials; returns the
 * number of trials (rejected ones plus the accepted one), or -1 when the
 * inputs are out of range. */
int oracle_trace(const oracle_input* in, oracle_trial* trials, int capacity);
double oracle_calc_qsw(double step);
double oracle_calc_xi(double alpha_m);

/* The text renderings, exposed for their own checks. Each returns a
 * malloc'd string; sep NULL means ",". */
char* oracle_float_text(long double value, const char* sep);
char* oracle_round_str(double value, int digits, const char* sep);
char* oracle_bars_line(double steel_area, const char* sep, int* diameter);

/* The text of the range error. */
extern const char oracle_range_error[];

#ifdef __cplusplus
}
#endif

#endif
