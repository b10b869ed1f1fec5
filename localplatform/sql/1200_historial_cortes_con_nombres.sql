-- One page of a business's cuts, newest first, each with its cashier's name: the staff's point-of-sale name,
-- else the profile's display name. The history reads the page and the names in one request instead of two.
-- It runs as the caller, so the row rules of the cuts, the staff and the profiles decide what it answers,
-- as they do for the separate reads. A plain SQL function without settings of its own, so the database can
-- plan it inside the request's statement as it plans a table read.
drop function if exists fn_historial_cortes(text, text, timestamptz, timestamptz, integer, integer);
create function fn_historial_cortes(
  p_id_negocio text,
  p_id_usuario text default null,
  p_desde timestamptz default null,
  p_hasta timestamptz default null,
  p_limite integer default 20,
  p_desplazamiento integer default 0)
returns setof json
language sql stable as $$
  select row_to_json(fila)
  from (
    select c.*,
           -- The profiles are looked in only for a cashier without a staff name.
           coalesce(nullif(btrim(e.nombre_pos), ''),
                    (select nullif(btrim(p.display_name), '') from public.profiles p where p.id = c.id_usuario))
             as nombre_usuario
    from (
      select * from public.cortes_caja k
      where k.id_negocio = p_id_negocio
        and (nullif(btrim(p_id_usuario), '') is null or k.id_usuario = btrim(p_id_usuario))
        and (p_desde is null or k.fecha_apertura >= p_desde)
        and (p_hasta is null or k.fecha_apertura <= p_hasta)
      order by k.fecha_apertura desc, k.id_corte
      limit greatest(coalesce(p_limite, 20), 1) offset greatest(coalesce(p_desplazamiento, 0), 0)
    ) c
    left join public.empleados_negocio e on e.id = c.id_usuario and e.id_negocio = c.id_negocio
    order by c.fecha_apertura desc, c.id_corte
  ) fila
$$;
revoke all on function fn_historial_cortes(text, text, timestamptz, timestamptz, integer, integer) from public;
grant execute on function fn_historial_cortes(text, text, timestamptz, timestamptz, integer, integer)
  to authenticated, service_role;
