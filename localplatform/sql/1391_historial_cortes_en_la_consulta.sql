-- The cut history's page is planned inside the request's statement again, as a table read is: a SQL function with
-- settings of its own (the search path 1320 gave it) cannot be inlined, so each page parsed and planned its body
-- apart and gathered its rows in a store before the request read them. Every name in the body is qualified, so it
-- needs no search path; it still runs as the caller, and a page still holds at most 200 cuts.
create or replace function public.fn_historial_cortes(
  p_id_negocio text,
  p_id_usuario text default null,
  p_desde timestamptz default null,
  p_hasta timestamptz default null,
  p_limite integer default 20,
  p_desplazamiento integer default 0)
returns setof json
language sql stable as $$
  select pg_catalog.row_to_json(fila)
  from (
    select c.*,
           -- The profiles are looked in only for a cashier without a staff name.
           coalesce(nullif(pg_catalog.btrim(e.nombre_pos), ''),
                    (select nullif(pg_catalog.btrim(p.display_name), '') from public.profiles p
                     where p.id = c.id_usuario))
             as nombre_usuario
    from (
      select * from public.cortes_caja k
      where k.id_negocio = p_id_negocio
        and (nullif(pg_catalog.btrim(p_id_usuario), '') is null or k.id_usuario = pg_catalog.btrim(p_id_usuario))
        and (p_desde is null or k.fecha_apertura >= p_desde)
        and (p_hasta is null or k.fecha_apertura <= p_hasta)
      order by k.fecha_apertura desc, k.id_corte
      limit least(greatest(coalesce(p_limite, 20), 1), 200) offset greatest(coalesce(p_desplazamiento, 0), 0)
    ) c
    left join public.empleados_negocio e on e.id = c.id_usuario and e.id_negocio = c.id_negocio
    order by c.fecha_apertura desc, c.id_corte
  ) fila
$$;

alter function public.fn_historial_cortes(text, text, timestamptz, timestamptz, integer, integer) reset all;

drop function if exists korvel_private.fn_lp_historial_cortes_sin_tope(text, text, timestamptz, timestamptz, integer,
                                                                      integer);
